#pragma once

#include <QObject>
#include <QWebEngineProfile>
#include <QWebEngineScript>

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

private:
    Browser();
    ~Browser() override;

    QWebEngineProfile& profile_;
    CookieJar cookies_;
    const QString defaultUserAgent_;
    const QString messageMark_;
};

/// A script that runs in each document before the page's own.
QWebEngineScript startScript(const QString& source);

}  // namespace qoru
