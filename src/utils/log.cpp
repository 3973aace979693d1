#include "utils/log.h"

#include <QLoggingCategory>

namespace qoru {
namespace {

Q_LOGGING_CATEGORY(console, "qoru", QtInfoMsg)

}  // namespace

void logLine(const QString& line) {
    qCInfo(console).noquote() << line;
}

}  // namespace qoru
