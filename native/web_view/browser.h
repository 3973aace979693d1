#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInfo>

#include <optional>

#include "cookie_jar.h"

namespace qoru {

/// The engine and what all views share: one profile, kept in memory only, and its cookies.
/// It owns the views, so that none outlives the engine when the application ends.
class Browser : public QObject {
public:
    /// Starts the engine at the first call, which also says whether it darkens pages.
    static Browser& instance(bool darkPages = false);

    /// Whether a page may go to this address, or load it as a resource.
    static bool allows(const QUrl& url);

    /// The JSON text, if this console line of a page carries a web message.
    std::optional<QString> webMessageIn(const QString& consoleLine) const;

    QWebEngineProfile& profile() const { return profile_; }
    CookieJar& cookies() { return cookies_; }

    /// The engine's own.
    const QString& defaultUserAgent() const { return defaultUserAgent_; }

    using Fields = QList<std::pair<QByteArray, QByteArray>>;

    /// Header fields for the next request of a page itself to the URL. A displayed view cannot give them
    /// to its navigation, so the profile adds them, once, and no other view of the engine sends that
    /// request meanwhile.
    void addToNavigation(const QUrl& url, const Fields& fields) { navigationFields_.insert(url, fields); }

private:
    Browser();
    ~Browser() override;

    void intercept(QWebEngineUrlRequestInfo& request);

    QWebEngineProfile& profile_;
    CookieJar cookies_;
    const QString defaultUserAgent_;
    const QString messageMark_;
    QHash<QUrl, Fields> navigationFields_;
};

/// A script that runs in each document before the page's own.
QWebEngineScript startScript(const QString& source);

}  // namespace qoru
