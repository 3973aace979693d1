/*
 * Decides whether a chapter is opened by address or shown as a document, and builds that document.
 * The order of the checks matters: a single link comes first, then any other content, and the
 * chapter's own address is the last resort.
 */
#include "page/rss/web_chapter.h"

#include <QRegularExpression>

#include "api/http/analyze_url.h"
#include "page/common/chapter_reader.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr QStringView kArticleStyle =
    uR"(<style>
html { color-scheme: light dark }
body { max-width: 720px; margin: 0 auto; padding: 8px 20px 32px; color: #1b1b1f; overflow-wrap: break-word;
       font: 17px/1.8 "Noto Sans CJK SC", sans-serif }
@media (prefers-color-scheme: dark) { body { color: #e5e1e6 } }
h1, h2, h3 { line-height: 1.4 }
img, video { max-width: 100%; height: auto }
iframe { max-width: 100% }
pre { overflow-x: auto }
</style>)";

bool isLink(const QString& text) {
    // The whole text has to be the link: "/book/1.html" matches, but not a link with words around
    // it.
    static const QRegularExpression kLink(uR"(\A(https?://|/)[^\s<]+\z)"_s, QRegularExpression::CaseInsensitiveOption);
    return kLink.match(text).hasMatch();
}

QString documentOf(const QStringList& content, const QString& base) {
    QString body = content.join(u'\n');
    // Text without any tag becomes paragraphs, one a line: "a\nb" gives "<p>a</p><p>b</p>".
    if (!body.contains(u'<')) body = u"<p>"_s + body.replace(u'\n', u"</p><p>"_s) + u"</p>"_s;

    QString head = u"<!DOCTYPE html>"_s;
    if (!body.contains(u"<base ", Qt::CaseInsensitive)) head += uR"(<base href="%1">)"_s.arg(base.toHtmlEscaped());
    // A full page brings its own look, so the article style goes only to fragments and text.
    if (!body.contains(u"<html", Qt::CaseInsensitive)) head += kArticleStyle;
    return head + body;
}

}  // namespace

WebChapter WebChapter::of(const QStringList& content, const QString& chapterUrl, const SiteRule& rule) {
    const QString host = rule.host.value_or(QString());
    const QString address = AnalyzeUrl::urlIsEmpty(chapterUrl) ? QString() : AnalyzeUrl::urlFix(chapterUrl, host);
    const QString base = address.isEmpty() ? host : address;

    // Stays empty for several entries, so a list of links is shown as a document and not opened.
    const QString only = content.size() == 1 ? content.first().trimmed() : QString();
    if (isLink(only)) return {.url = AnalyzeUrl::urlFix(only, base)};
    if (content.size() > 1 || !AnalyzeUrl::urlIsEmpty(only)) return {.html = documentOf(content, base)};

    const bool picksContent = rule.contentRule && !Utils::empty(rule.contentRule->content);
    // A rule that does pick content has found none here, and opening the address would hide that.
    if (picksContent || address.isEmpty()) throw Error(kEmptyChapterMessage);
    return {.url = address};
}

}  // namespace qoru
