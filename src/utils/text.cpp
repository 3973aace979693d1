#include "utils/text.h"

namespace qoru {

QString trim(const QString& text) {
    return trimLeft(trimRight(text));
}

QString trimLeft(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && isWhiteSpace(text[start])) ++start;
    return text.mid(start);
}

QString trimRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && isWhiteSpace(text[end - 1])) --end;
    return text.left(end);
}

QString textOrNull(const std::optional<QString>& value) {
    return value.value_or(u"null"_s);
}

QString textOrNull(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : u"null"_s;
}

qint64 fastHash(QStringView text) {
    constexpr quint64 kOffsetBasis = 0xcbf29ce484222325;
    constexpr quint64 kPrime = 0x100000001b3;
    quint64 hash = kOffsetBasis;
    for (const QChar c : text) {
        hash = (hash ^ c.row()) * kPrime;
        hash = (hash ^ c.cell()) * kPrime;
    }
    return static_cast<qint64>(hash);
}

}  // namespace qoru
