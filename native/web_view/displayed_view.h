#pragma once

#include <QQmlEngine>
#include <QQuickItem>

#include <map>
#include <memory>

#include "engine_view.h"

namespace qoru {

/// A page as a Qt Quick item. The engine offers that item to QML alone, so DisplayedPage.qml stands
/// between the two.
///
/// The user agent is the profile's: of several displayed views, the one that loaded last decides.
class DisplayedView : public EngineView {
    Q_OBJECT

public:
    /// Null, with the reason in `error`, when the engine's QML module is missing.
    static DisplayedView* create(Browser& browser, WebViewListener& listener, QString& error);
    ~DisplayedView() override;

    void load(const WebResourceRequest& request) override;
    void loadStringContent(const QString& html) override;
    void reload() override;
    void stop() override;
    void setUserAgent(const QString& userAgent) override { userAgent_ = userAgent; }
    void setBackgroundColor(quint32 argb) override;
    void executeScript(const QString& script, TextReply reply) override;
    QQuickItem* item() const override { return item_.get(); }

public slots:
    void onScriptFinished(int id, const QString& json);
    void onScriptDialogRequested(int type, const QString& message, const QString& defaultText);

private:
    DisplayedView(Browser& browser, WebViewListener& listener);

    QString userAgent_;
    std::map<int, TextReply> scriptReplies_;
    int lastScriptId_ = 0;
    QQmlEngine qml_;
    std::unique_ptr<QQuickItem> item_;
};

}  // namespace qoru
