#include "utils/log.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include "utils/text.h"

namespace qoru {
namespace {

Q_LOGGING_CATEGORY(console, "qoru", QtInfoMsg)

/// Where a value is no plain JSON string, nothing tells where it ends, and the rest of the line goes.
QString withoutSecrets(QString line) {
    static const QRegularExpression secret(uR"re(((?:cookie|authorization)[\s\\"']*:\s*)("(?:[^"\\]++|\\.)*+"|.*))re"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    return line.replace(secret, u"\\1***"_s);
}

}  // namespace

void logLine(const QString& line) {
    qCInfo(console).noquote() << withoutSecrets(line);
}

}  // namespace qoru
