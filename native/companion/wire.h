#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "companion/records.h"

// Values one after the other, numbers little-endian. Texts (UTF-8), bytes and lists follow their 32-bit
// length, an optional value follows a boolean, and an enum value is its 32-bit position.

namespace qoru::companion {

class WireWriter {
public:
    WireWriter& byte(quint8 value);
    WireWriter& int32(qint32 value);
    WireWriter& int64(qint64 value);
    WireWriter& bytes(QByteArrayView value);
    WireWriter& text(const QString& value) { return bytes(value.toUtf8()); }
    WireWriter& optionalText(const std::optional<QString>& value);
    WireWriter& request(const CompanionRequest& value);

    const QByteArray& buffer() const { return buffer_; }

private:
    QByteArray buffer_;
};

/// Every read throws std::runtime_error when the buffer does not hold such a value.
class WireReader {
public:
    explicit WireReader(QByteArray buffer) : buffer_(std::move(buffer)) {}

    quint8 byte();
    qint32 int32();
    qint64 int64();
    QByteArray bytes() { return take(int32()).toByteArray(); }
    QString text() { return QString::fromUtf8(take(int32())); }
    std::optional<QString> optionalText();
    CompanionRequest request();

    template <typename Enum>
    Enum enumUpTo(Enum last) {
        return Enum(indexUpTo(qint32(last)));
    }

private:
    QByteArrayView take(qsizetype size);
    qint32 indexUpTo(qint32 last);

    QByteArray buffer_;
    qsizetype position_ = 0;
};

}  // namespace qoru::companion
