/*
 * Turns the header lines of a response into a list of names and values. Each status line empties
 * the list, so that it ends up holding the last head, and a folded line extends the field before
 * it.
 */
#include "companion/response_head.h"

using namespace Qt::StringLiterals;

namespace qoru::companion {
namespace {

QString decodeValue(const QString& name, QByteArrayView value) {
    if (value.isValidUtf8()) return QString::fromUtf8(value);
    if (name.compare("location"_L1, Qt::CaseInsensitive) != 0) return QString::fromLatin1(value);
    // The listed characters stay as they are, so that separators keep their meaning and existing
    // escapes are not escaped twice: byte E9 becomes %E9, and a %20 stays %20.
    return QString::fromLatin1(value.toByteArray().toPercentEncoding("%/:?#[]@!$&'()*+,;="));
}

}  // namespace

void ResponseHead::addLine(QByteArrayView line) {
    const bool continuesField = line.startsWith(' ') || line.startsWith('\t');
    if (line.startsWith("HTTP/")) {
        fields_.clear();
    } else if (continuesField && !fields_.isEmpty()) {
        fields_.last().value += u' ' + decodeValue(fields_.last().name, line.trimmed());
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        const QString name = QString::fromLatin1(line.first(colon).trimmed());
        fields_.append({name, decodeValue(name, line.sliced(colon + 1).trimmed())});
    }
}

QString ResponseHead::value(QLatin1StringView name) const {
    for (const CompanionHttpHeader& field : fields_) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0) return field.value;
    }
    return {};
}

}  // namespace qoru::companion
