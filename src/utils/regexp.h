#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace qoru {

/// One match of a RegExp. It keeps the searched text alive.
class RegExpMatch {
public:
    qsizetype start() const { return bounds_[0]; }
    qsizetype end() const { return bounds_[1]; }
    QString text() const { return subject_.sliced(start(), end() - start()); }

    /// Not counting group 0, the whole match.
    qsizetype groupCount() const { return bounds_.size() / 2 - 1; }

    /// Nothing for a group that took no part. Throws Error for a number that names no group.
    std::optional<QString> group(qsizetype number) const;

private:
    friend class RegExp;

    static constexpr qsizetype kUsualBounds = 8;

    QString subject_;
    QVarLengthArray<int, kUsualBounds> bounds_;
};

struct RegExpOptions {
    bool ignoreCase = false;
    bool multiLine = false;
    bool dotAll = false;
    bool unicode = false;
};

/// A regular expression in the ECMAScript dialect, the one that rules are written in.
///
/// Compiled patterns are cached, so making one where it is needed is cheap. Any thread may use it.
/// A call that searches throws LimitError when the pattern backtracks for two seconds or runs out of memory,
/// RegExpSliceSpent past a RegExpTimeSlice, and CancelledError once a RegExpCancellation is stopped.
class RegExp {
public:
    using Replacer = std::function<QString(const RegExpMatch&)>;

    /// Throws FormatError for a pattern that does not compile.
    explicit RegExp(const QString& pattern, RegExpOptions options = {});

    bool hasMatch(const QString& text) const { return firstMatch(text).has_value(); }
    std::optional<RegExpMatch> firstMatch(const QString& text) const;

    /// Left to right without overlap; after an empty match the search goes on at the next character.
    std::vector<RegExpMatch> allMatches(const QString& text) const;

    /// A replacement given as text is plain: "$" means nothing in it.
    QString replaceAll(const QString& text, const QString& replacement) const;
    QString replaceAll(const QString& text, const Replacer& replacer) const;
    QString replaceFirst(const QString& text, const Replacer& replacer) const;

    /// The pieces between the matches, without groups. An empty match at the start of a piece or at
    /// the end of the text does not cut.
    QStringList split(const QString& text) const;

private:
    /// Calls `visit` for each match until it returns false.
    void search(const QString& text, const std::function<bool(const RegExpMatch&)>& visit) const;
    QString replace(const QString& text, const Replacer& replacer, bool all) const;

    QString pattern_;
    QByteArray bytecode_;
};

/// Thrown by a search that met the RegExpTimeSlice around it. It is no Error, so that no handler of
/// failures takes it for one: the caller runs the work again where time stalls nothing.
struct RegExpSliceSpent {};

/// While it stands, the searches on this thread share `slice`, and the one that would take longer throws
/// RegExpSliceSpent. The UI thread runs short rules so, since any pattern may backtrack for long.
class RegExpTimeSlice {
public:
    explicit RegExpTimeSlice(std::chrono::milliseconds slice);
    ~RegExpTimeSlice();
    Q_DISABLE_COPY_MOVE(RegExpTimeSlice)

private:
    std::optional<std::chrono::steady_clock::time_point> outer_;
};

/// While it stands, a search on this thread ends with CancelledError soon after `cancel` is stopped.
class RegExpCancellation {
public:
    explicit RegExpCancellation(std::stop_token cancel);
    ~RegExpCancellation();
    Q_DISABLE_COPY_MOVE(RegExpCancellation)

private:
    std::stop_token cancel_;
    std::stop_token outer_;
};

}  // namespace qoru
