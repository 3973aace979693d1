#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <functional>
#include <optional>

#include "utils/clock.h"

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;

namespace qoru {

/// Turns a text, such as a playlist found in a page, into a URL that a player can open. It listens on
/// loopback only, under paths that cannot be guessed. It belongs to the UI thread, but for `add`, which
/// any thread may call once it has started: a rule's pattern picks the texts, and may take long.
class AnalyzerHttpServer : public QObject {
public:
    /// Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    static constexpr QLatin1StringView kDefaultExtension{"m3u8"};

    /// What the texts of one rule may take together, and those of all rules. A playlist of a film of two
    /// hours, in segments of four seconds, takes 0.2 MB.
    static constexpr qsizetype kRuleBytes = qsizetype{16} << 20;
    static constexpr qsizetype kAllBytes = qsizetype{64} << 20;

    explicit AnalyzerHttpServer(Clock clock = nowMilliseconds, QObject* parent = nullptr);

    /// The one that rules use. It lives as long as the application.
    static AnalyzerHttpServer& instance();

    /// Comes before each `add`, on the UI thread: listens, unless it does already, and drops the texts that
    /// nobody has asked for in 30 minutes. Throws Error when it cannot listen.
    void start();

    /// The URL that serves the text as UTF-8, with no header field but its length; nothing for an empty text.
    /// The text counts towards the share of the rule `owner` (its id). Throws LimitError, and keeps nothing,
    /// when the rule's texts or all texts would take more than kRuleBytes or kAllBytes.
    std::optional<QString> add(const QString& text, QString extension, const QString& owner);

private:
    struct HttpItem {
        QByteArray bytes;
        qint64 lastUseTime = 0;
        QString owner;
    };

    void bind();
    QHttpServerResponse answer(const QHttpServerRequest& request);
    void clearTimeoutUrl();

    Clock clock_;
    QMutex mutex_;  ///< Over the texts and their sizes.
    QHash<QString, HttpItem> data_;
    QHash<QString, qsizetype> bytesOf_;  ///< Of each owner's items.
    qsizetype bytes_ = 0;                ///< Of all items.
    QHttpServer* boundServer_ = nullptr;
    std::atomic<quint16> port_ = 0;
    qint64 lastClearTime_ = 0;
};

}  // namespace qoru
