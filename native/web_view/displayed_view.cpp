#include "displayed_view.h"

#include <QColor>
#include <QQmlComponent>

namespace qoru {

using namespace Qt::StringLiterals;

DisplayedView::DisplayedView(Browser& browser, WebViewListener& listener)
    : EngineView(browser, listener), userAgent_(browser.defaultUserAgent()) {}

DisplayedView::~DisplayedView() {
    silence();
}

DisplayedView* DisplayedView::create(Browser& browser, WebViewListener& listener, QString& error) {
    std::unique_ptr<DisplayedView> view(new DisplayedView(browser, listener));
    QQmlComponent component(&view->qml_, QUrl(u"qrc:/web_view/DisplayedPage.qml"_s));
    if (component.isReady()) {
        const QVariantMap properties{{u"host"_s, QVariant::fromValue<QObject*>(view.get())}};
        view->item_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    }
    error = component.errorString();
    return view->item_ ? view.release() : nullptr;
}

void DisplayedView::load(const WebResourceRequest& request) {
    browser().profile().setHttpUserAgent(userAgent_);
    Browser::Fields fields;
    bool hasCookies = false;
    for (const auto& [name, value] : request.headers) {
        const QByteArray lowerName = name.trimmed().toLower();
        // The engine would put its own cookies in place of this field, so they become its cookies.
        if (lowerName == "cookie") {
            browser().cookies().adopt(value, request.url);
            hasCookies = true;
        } else if (lowerName == "referer") {
            if (const QByteArray referer = allowedReferer(value, request.url); !referer.isEmpty())
                fields.emplaceBack("Referer", referer);
        } else if (lowerName != "user-agent" && !belongsToEngine(lowerName)) {
            fields.emplaceBack(name.trimmed(), value);
        }
    }
    if (!fields.isEmpty()) browser().addToNavigation(request.url, fields);
    const auto go = [this, url = request.url] { item_->setProperty("url", url); };
    hasCookies ? browser().cookies().whenSettled(this, go) : go();
}

void DisplayedView::loadStringContent(const QString& html) {
    browser().profile().setHttpUserAgent(userAgent_);
    QMetaObject::invokeMethod(item(), "loadHtml", Q_ARG(QString, html));
}

void DisplayedView::reload() {
    QMetaObject::invokeMethod(item(), "reload");
}

void DisplayedView::stop() {
    QMetaObject::invokeMethod(item(), "stop");
}

void DisplayedView::setBackgroundColor(quint32 argb) {
    item_->setProperty("backgroundColor", QColor::fromRgba(argb));
}

void DisplayedView::executeScript(const QString& script, TextReply reply) {
    scriptReplies_[++lastScriptId_] = std::move(reply);
    QMetaObject::invokeMethod(item(), "executeScript", Q_ARG(int, lastScriptId_), Q_ARG(QString, script));
}

void DisplayedView::onScriptFinished(int id, const QString& json) {
    if (const auto reply = scriptReplies_.extract(id)) reply.mapped()(json);
}

void DisplayedView::onScriptDialogRequested(int type, const QString& message, const QString& defaultText) {
    const auto answer = [view = QPointer(this)](const std::optional<QString>& text) {
        if (!view) return;
        QMetaObject::invokeMethod(view->item(), "answerDialog", Q_ARG(bool, text.has_value()),
                                  Q_ARG(QString, text.value_or(QString())));
    };
    // The engine's types are ours in order, and one more: the question before leaving a page.
    using enum ScriptDialog::Kind;
    const auto kind = type > int(prompt) ? confirm : ScriptDialog::Kind(type);
    if (listener()) listener()->onScriptDialog({kind, message, defaultText, answer});
}

}  // namespace qoru
