/*
 * Packs values into a byte buffer and reads them back. The writer's methods append and return the
 * writer, so that calls chain, while the reader moves one position forward through take, which
 * checks the bounds of each read. The buffer holds no field names or types, so both request
 * methods must handle the same fields in the same order.
 */
#include "companion/wire.h"

#include <QtEndian>

#include <limits>
#include <stdexcept>

namespace qoru::companion {
namespace {

template <typename Number>
void appendNumber(QByteArray& buffer, Number value) {
    const Number ordered = qToLittleEndian(value);
    buffer.append(reinterpret_cast<const char*>(&ordered), sizeof ordered);
}

}  // namespace

WireWriter& WireWriter::byte(quint8 value) {
    buffer_.append(char(value));
    return *this;
}

WireWriter& WireWriter::int32(qint32 value) {
    appendNumber(buffer_, value);
    return *this;
}

WireWriter& WireWriter::int64(qint64 value) {
    appendNumber(buffer_, value);
    return *this;
}

WireWriter& WireWriter::bytes(QByteArrayView value) {
    if (value.size() > std::numeric_limits<qint32>::max()) throw std::runtime_error("value too long for a message");
    int32(qint32(value.size()));
    buffer_.append(value);
    return *this;
}

WireWriter& WireWriter::optionalText(const std::optional<QString>& value) {
    byte(value.has_value());
    return value ? text(*value) : *this;
}

WireWriter& WireWriter::request(const CompanionRequest& value) {
    text(value.url).int64(value.id).byte(value.flag).bytes(value.body).int32(qint32(value.method));
    int32(qint32(value.headers.size()));
    for (const CompanionHttpHeader& header : value.headers) text(header.name).text(header.value);
    return optionalText(std::nullopt);  // Reserved.
}

quint8 WireReader::byte() {
    return quint8(take(1).front());
}

qint32 WireReader::int32() {
    return qFromLittleEndian<qint32>(take(sizeof(qint32)).data());
}

qint64 WireReader::int64() {
    return qFromLittleEndian<qint64>(take(sizeof(qint64)).data());
}

std::optional<QString> WireReader::optionalText() {
    return byte() ? std::optional(text()) : std::nullopt;
}

CompanionRequest WireReader::request() {
    CompanionRequest value;
    value.url = text();
    value.id = int64();
    value.flag = byte();
    value.body = bytes();
    value.method = enumUpTo(CompanionHttpMethod::head);
    // Zero or a negative count gives no headers; one that is too large ends in the throw of take.
    for (qint32 count = int32(); count > 0; --count) {
        const QString name = text();
        value.headers.append({name, text()});
    }
    // Moves past the reserved value, so that the position ends behind the request.
    optionalText();
    return value;
}

// The result points into buffer_. With 10 bytes and the position at 8, a size of 2 passes and 3
// throws.
QByteArrayView WireReader::take(qsizetype size) {
    if (size < 0 || size > buffer_.size() - position_) throw std::runtime_error("message cut short");
    position_ += size;
    return QByteArrayView(buffer_).sliced(position_ - size, size);
}

// Checks the range before enumUpTo casts: 0 and last pass, -1 and last + 1 throw.
qint32 WireReader::indexUpTo(qint32 last) {
    const qint32 index = int32();
    if (index < 0 || index > last) throw std::runtime_error("unknown enum value " + std::to_string(index));
    return index;
}

}  // namespace qoru::companion
