/*
 * Brings a loaded chapter into the web view in one of two ways. A chapter with an address is
 * opened with the rule's headers; a document takes a detour over a blank page, which posts a
 * ticket once it has loaded and is then written to by script. The start delay and the chapter load
 * run side by side, and show() acts when both are done.
 */
#include "page/rss/rss_controller.h"

#include "api/http/analyze_url.h"
#include "page/common/site_web_view.h"
#include "utils/utils.h"

namespace qoru {
namespace {

/// The engine refuses a document above 2 MB as a page's content, so this page is loaded and then written to.
const QString kBlankPage = uR"(<script>onload = () => chrome.webview.postMessage("%1")</script>)"_s;
// The argument is JSON text, whose quotes and escapes make it a valid string literal in the
// script.
const QString kWriteDocument = u"document.open(); document.write(%1); document.close()"_s;

}  // namespace

RssController::RssController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Rss/RSSPage"_s),
      rule_(arguments.required<SiteRule>("siteRule")),
      chapters_(arguments.required<std::shared_ptr<SearchItem>>("searchItem"), ChapterReader::Kind::webPages) {
    entrance_.setSingleShot(true);
    entrance_.callOnTimeout(this, &RssController::show);
    connect(&chapters_, &ChapterReader::loadStarted, this, &RssController::clear);
    connect(&chapters_, &ChapterReader::loaded, this, [this](const QStringList& content) {
        content_ = content;
        setPageLoading(true);
        // While the delay still runs, the content waits in content_ and the timer shows it. If the
        // timer fires first, it finds nothing and this call does the work.
        if (!entrance_.isActive()) show();
    });
    connect(&webview_, &WebviewController::webMessage, this, &RssController::writeDocument);
    connect(&webview_, &WebviewController::loadError, this, [this](const WebLoadError& error) {
        // An error of the web view counts only once the chapter itself is ready.
        if (chapters_.isReady()) chapters_.fail(error.description);
    });
    connect(&webview_, &WebviewController::loadingStateChanged, this,
            [this](LoadingState state) { setPageLoading(state == LoadingState::loading || !ticket_.isEmpty()); });
}

void RssController::onInit() {
    entrance_.start(kWebViewDelay);
    chapters_.open();
}

QCoro::Task<> RssController::onClose() {
    entrance_.stop();
    chapters_.cancel();
    return chapters_.save();
}

/// The page that was shown must not go on playing, nor appear again before the next.
void RssController::clear() {
    content_.reset();
    // Without its ticket, a late message from the former blank page is ignored.
    ticket_.clear();
    if (webview_.initialized()) webview_.loadStringContent(QString());
}

void RssController::show() {
    // Taken out, so the same content is never shown twice.
    const std::optional<QStringList> content = std::exchange(content_, std::nullopt);
    if (!content) return;
    try {
        const QString chapterUrl = chapters_.item()->chapters->at(chapters_.index()).url.value_or(QString());
        const WebChapter chapter = WebChapter::of(*content, chapterUrl, rule_);
        const HeaderFields headers = AnalyzeUrl::ruleHeadersFor(rule_, chapter.url);
        setUpSiteWebView(webview_, navigator(), headers.value(u"user-agent"));
        if (chapter.html.isEmpty()) {
            WebviewController::Headers fields;
            for (const auto& [name, value] : headers) fields.append({name, value});
            return webview_.loadUrlWithResourceRequest(chapter.url, fields, u"GET"_s, std::nullopt);
        }
        document_ = chapter.html;
        // A new ticket for each document, so that a blank page from an earlier chapter cannot
        // trigger the writing of this one.
        ticket_ = Utils::uuid();
        webview_.loadStringContent(kBlankPage.arg(ticket_));
    } catch (const std::exception& error) {
        chapters_.fail(errorText(error));
    }
}

void RssController::writeDocument(const Json& message) {
    if (ticket_.isEmpty() || jsonAs<QString>(message) != ticket_) return;
    // Cleared first, so that a repeated message does nothing and later loading states count by
    // themselves again.
    ticket_.clear();
    detach(webview_.executeScript(kWriteDocument.arg(jsonEncode(std::exchange(document_, {})))));
    setPageLoading(false);
}

void RssController::setPageLoading(bool loading) {
    if (std::exchange(pageLoading_, loading) != loading) emit pageLoadingChanged();
}

}  // namespace qoru
