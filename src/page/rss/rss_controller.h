#pragma once

#include <QTimer>

#include "page/common/reader_actions.h"
#include "page/rss/web_chapter.h"
#include "web_view/webview_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The page "/rss": the chapters of the item "searchItem" in a web view, under the user agent of the rule
/// "siteRule". It saves when it closes, and only a favorite.
class RssController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::ReaderActions* reader READ reader CONSTANT)
    Q_PROPERTY(qoru::WebviewController* webview READ webview CONSTANT)
    /// The chapter has come, but the web view is not done with it or with a link that was followed.
    Q_PROPERTY(bool pageLoading READ pageLoading NOTIFY pageLoadingChanged)

public:
    RssController(Navigator& navigator, const RouteArguments& arguments);

    ReaderActions* reader() { return &reader_; }
    WebviewController* webview() { return &webview_; }
    bool pageLoading() const { return pageLoading_; }

    void onInit() override;
    QCoro::Task<> onClose() override;

signals:
    void pageLoadingChanged();

private:
    void clear();
    void show();
    void writeDocument(const Json& message);
    void setPageLoading(bool loading);

    const SiteRule rule_;
    ChapterReader chapters_;
    ReaderActions reader_{*this, chapters_};
    QTimer entrance_;
    std::optional<QStringList> content_;  ///< Loaded, and not yet with the web view.
    QString document_;
    QString ticket_;  ///< What the blank page posts when it is ready for `document_`.
    bool pageLoading_ = false;
    WebviewController webview_{WebViewKind::displayed};
};

}  // namespace qoru
