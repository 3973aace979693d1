#pragma once

#include <QString>

#include <atomic>

namespace qoru {

/// The memory that parsing one input may take: a small multiple of the input's size, and never more than
/// the ceiling, so that no page, answer or file can take the program's memory, whatever its form. The
/// parser counts what it takes, and fails with tooLarge() past it. For one thread.
class ParseBudget {
public:
    /// Above what any real input needs.
    static constexpr qint64 kCeiling = qint64{1} << 30;

    ParseBudget(qint64 inputBytes, qint64 bytesPerByte, qint64 baseBytes);

    /// False, and nothing is taken, when `bytes` more would pass the budget.
    bool take(qint64 bytes) {
        if (bytes > limit_ - used_) return false;
        used_ += bytes;
        return true;
    }

    /// Memory that was taken and is no longer held.
    void giveBack(qint64 bytes) { used_ -= bytes; }

    qint64 limit() const { return limit_; }

    /// The reason for the user: `what` (such as "JSON") needs more memory than the budget allows.
    QString tooLarge(const QString& what) const;

    /// kCeiling, unless a test has lowered it.
    static std::atomic<qint64>& ceiling();

private:
    qint64 limit_;
    qint64 used_ = 0;
};

}  // namespace qoru
