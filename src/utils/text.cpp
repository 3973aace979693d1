/*
 * Formats byte counts, trims text, puts "null" for an absent value and hashes text for ids, all
 * without shared state. The trimming functions rest on isWhiteSpace from the header.
 */
#include "utils/text.h"

#include <iterator>

namespace qoru {

QString formatFileSize(qint64 bytes) {
    constexpr qint64 kStep = 1024;
    if (bytes < kStep) return u"%1 字节"_s.arg(bytes);
    constexpr const char16_t* kUnits[] = {u"KB", u"MB", u"GB", u"TB"};
    double size = double(bytes) / kStep;
    std::size_t unit = 0;
    // Rounding to one decimal must not show "1024.0 KB".
    while (size >= kStep - 0.05 && unit + 1 < std::size(kUnits)) {
        // 1,048,570 bytes are 1023.99 KB, past the threshold of 1023.95, and so read "1.0 MB". At
        // TB, the last unit, the number just keeps growing.
        size /= kStep;
        ++unit;
    }
    return u"%1 %2"_s.arg(size, 0, 'f', 1).arg(QStringView(kUnits[unit]));
}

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
    // Unsigned, since the products overflow and must wrap modulo 2^64; the cast at the end may
    // give a negative id.
    quint64 hash = kOffsetBasis;
    for (const QChar c : text) {
        hash = (hash ^ c.row()) * kPrime;
        hash = (hash ^ c.cell()) * kPrime;
    }
    return static_cast<qint64>(hash);
}

}  // namespace qoru
