/*
 * Writes values to CBOR bytes and reads them back in the same order. The writer appends a head
 * with type and length or number, then the content; booleans, nulls, doubles and the marks of a
 * map are told by their whole first byte. The reader keeps a view of the unread rest and moves on
 * only through take, which checks the length, so bytes that end early throw instead of being
 * overrun. Names and byte strings are given out as views, so the source bytes must outlive them.
 */
#include "database/cbor.h"

#include <QtEndian>

#include <bit>
#include <limits>

#include "database/sqlite.h"
#include "utils/text.h"

namespace qoru {
namespace {

// The top three bits of a value's first byte.
constexpr int kUnsigned = 0;
constexpr int kNegative = 1;
constexpr int kBytes = 2;
constexpr int kText = 3;
constexpr int kArray = 4;

// Whole first bytes.
constexpr int kBeginMap = 0xBF;
constexpr int kFalse = 0xF4;
constexpr int kTrue = 0xF5;
constexpr int kNull = 0xF6;
constexpr int kDouble = 0xFB;
constexpr int kEndMap = 0xFF;

/// Smaller arguments stand in the first byte; this value and the next three announce 1, 2, 4 or 8 bytes.
constexpr int kFirstLongArgument = 24;

// Bounds the recursion of skipValue, so that deeply nested damaged bytes cannot exhaust the stack.
constexpr int kMaxDepth = 32;

void appendBigEndian(QByteArray& bytes, quint64 value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) bytes.append(char(value >> shift));
}

}  // namespace

void throwDamagedRecord() {
    throw DamagedRecordError(u"数据库记录已损坏"_s);
}

void CborWriter::write(bool value) {
    bytes_.append(char(value ? kTrue : kFalse));
}

void CborWriter::write(qint64 value) {
    // CBOR stores a negative n as -1 - n, which is ~n in two's complement: -500 is written as 499.
    // The smallest qint64 becomes the largest, so it fits too.
    writeHead(value < 0 ? kNegative : kUnsigned, value < 0 ? ~value : value);
}

void CborWriter::write(double value) {
    bytes_.append(char(kDouble));
    appendBigEndian(bytes_, std::bit_cast<quint64>(value), sizeof value);
}

void CborWriter::write(const QString& value) {
    // The head counts UTF-8 bytes, not UTF-16 units, so the text is converted before the head is
    // written.
    const QByteArray utf8 = value.toUtf8();
    writeName({utf8.constData(), size_t(utf8.size())});
}

void CborWriter::writeName(std::string_view name) {
    writeHead(kText, name.size());
    bytes_.append(name.data(), qsizetype(name.size()));
}

void CborWriter::writeBytes(QByteArrayView value) {
    writeHead(kBytes, value.size());
    bytes_.append(value);
}

void CborWriter::beginArray(qsizetype size) {
    writeHead(kArray, size);
}

void CborWriter::beginMap() {
    bytes_.append(char(kBeginMap));
}

void CborWriter::endMap() {
    bytes_.append(char(kEndMap));
}

void CborWriter::writeHead(int majorType, quint64 argument) {
    if (argument < kFirstLongArgument) {
        bytes_.append(char(majorType << 5 | argument));
        return;
    }
    // The bytes needed, rounded up to 1, 2, 4 or 8. For 70000, 17 bits need 3 bytes, so size is 4;
    // the low bits of the first byte become 24 + 2 = 26, and 00 01 11 70 follow.
    const unsigned size = std::bit_ceil(unsigned(std::bit_width(argument) + 7) / 8);
    bytes_.append(char(majorType << 5 | (kFirstLongArgument + std::countr_zero(size))));
    appendBigEndian(bytes_, argument, int(size));
}

void CborReader::read(bool& value) {
    value = takeIf(kTrue);
    if (!value && !takeIf(kFalse)) throwDamagedRecord();
}

void CborReader::read(qint64& value) {
    const bool negative = peek() >> 5 == kNegative;
    const quint64 argument = readHead(negative ? kNegative : kUnsigned);
    // A larger argument fits neither sign: inverting 2^63 would give a positive number.
    if (argument > quint64(std::numeric_limits<qint64>::max())) throwDamagedRecord();
    value = qint64(negative ? ~argument : argument);
}

void CborReader::read(double& value) {
    if (!takeIf(kDouble)) throwDamagedRecord();
    value = std::bit_cast<double>(qFromBigEndian<quint64>(take(sizeof value).data()));
}

void CborReader::read(QString& value) {
    const QByteArrayView utf8 = take(readHead(kText));
    // fromUtf8 would silently put replacement characters for invalid bytes, so they are refused
    // first.
    if (!utf8.isValidUtf8()) throwDamagedRecord();
    value = QString::fromUtf8(utf8);
    // Qt takes a leading U+FEFF for a byte-order mark and drops it, which would change the record's id.
    if (utf8.startsWith("\xEF\xBB\xBF")) value.prepend(QChar::ByteOrderMark);
}

std::string_view CborReader::readName() {
    const QByteArrayView name = take(readHead(kText));
    return {name.data(), size_t(name.size())};
}

QByteArrayView CborReader::readBytes() {
    return take(readHead(kBytes));
}

qsizetype CborReader::beginArray() {
    const quint64 size = readHead(kArray);
    // A value takes at least one byte, so a larger count cannot be true. The check also keeps a
    // damaged count from making the caller reserve a huge list.
    if (size > quint64(rest_.size())) throwDamagedRecord();
    return qsizetype(size);
}

void CborReader::beginMap() {
    if (!takeIf(kBeginMap)) throwDamagedRecord();
}

bool CborReader::takeNull() {
    return takeIf(kNull);
}

bool CborReader::takeEndOfMap() {
    return takeIf(kEndMap);
}

void CborReader::skipValue(int depth) {
    if (depth > kMaxDepth) throwDamagedRecord();
    if (takeIf(kNull) || takeIf(kTrue) || takeIf(kFalse)) return;

    // Taken before the branches below consume the first byte.
    const int majorType = peek() >> 5;
    if (takeIf(kDouble)) {
        take(sizeof(double));
    } else if (takeIf(kBeginMap)) {
        while (!takeEndOfMap()) skipValue(depth + 1);
    } else if (majorType == kArray) {
        for (qsizetype left = beginArray(); left > 0; --left) skipValue(depth + 1);
    } else if (majorType == kBytes || majorType == kText) {
        take(readHead(majorType));
    } else {
        // A negative or unsigned number is all head. Whatever else is left, such as a tag or a map
        // of fixed length, does not match the unsigned type and throws.
        readHead(majorType == kNegative ? kNegative : kUnsigned);
    }
}

void CborReader::expectEnd() const {
    if (!rest_.isEmpty()) throwDamagedRecord();
}

int CborReader::peek() const {
    if (rest_.isEmpty()) throwDamagedRecord();
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and never equal
    // constants such as kNull.
    return uchar(rest_.front());
}

bool CborReader::takeIf(int byte) {
    // At the end of the bytes peek throws, so false means that another byte is there.
    if (peek() != byte) return false;
    take(1);
    return true;
}

QByteArrayView CborReader::take(quint64 size) {
    // Compared unsigned, before the conversion: a length past the range of qsizetype would turn
    // negative and pass.
    if (size > quint64(rest_.size())) throwDamagedRecord();
    const QByteArrayView taken = rest_.first(qsizetype(size));
    rest_ = rest_.sliced(qsizetype(size));
    return taken;
}

quint64 CborReader::readHead(int majorType) {
    const int head = uchar(take(1).front());
    const int shortArgument = head & 0x1F;
    // Low bits 28 to 31 are refused. The open-ended form has 31, which is why beginMap compares
    // the whole byte instead of coming here.
    if (head >> 5 != majorType || shortArgument > kFirstLongArgument + 3) throwDamagedRecord();
    if (shortArgument < kFirstLongArgument) return shortArgument;

    quint64 argument = 0;
    // Low bits of 26 mean 1 << 2 = 4 bytes, highest first. A form longer than needed is accepted:
    // 0x18 0x05 reads as 5.
    for (const uchar byte : take(1 << (shortArgument - kFirstLongArgument))) argument = argument << 8 | byte;
    return argument;
}

}  // namespace qoru
