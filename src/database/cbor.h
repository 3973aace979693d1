#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// The subset of CBOR (RFC 8949) that records are stored in, so that any CBOR tool can show them.
// It streams between bytes and fields without a tree in between: the shelf decodes every favorite
// on the UI thread.

namespace qoru {

class CborWriter {
public:
    explicit CborWriter(qsizetype capacity) { bytes_.reserve(capacity); }

    void write(bool value);
    void write(qint64 value);
    void write(double value);
    void write(const QString& value);  ///< A lone surrogate has no UTF-8 form and is replaced.
    void writeName(std::string_view name);
    void writeBytes(QByteArrayView value);

    /// Followed by that many values.
    void beginArray(qsizetype size);

    /// Followed by names with their values, and then by endMap.
    void beginMap();
    void endMap();

    const QByteArray& bytes() const { return bytes_; }

private:
    void writeHead(int majorType, quint64 argument);

    QByteArray bytes_;
};

/// Throws DatabaseError when the bytes do not hold what is asked for.
class CborReader {
public:
    explicit CborReader(QByteArrayView bytes) : rest_(bytes) {}

    void read(bool& value);
    void read(qint64& value);
    void read(double& value);
    void read(QString& value);
    std::string_view readName();
    QByteArrayView readBytes();

    /// Gives the number of values that follow.
    qsizetype beginArray();
    void beginMap();

    /// These move past a null, or the end of a map, if that is what comes next.
    bool takeNull();
    bool takeEndOfMap();

    void skipValue(int depth = 0);
    void expectEnd() const;

private:
    int peek() const;
    bool takeIf(int byte);
    QByteArrayView take(quint64 size);
    quint64 readHead(int majorType);

    QByteArrayView rest_;
};

[[noreturn]] void throwDamagedRecord();

}  // namespace qoru
