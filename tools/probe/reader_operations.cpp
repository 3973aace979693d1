/*
 * Paginates a chapter sent in the request and answers with an array of pages, each an array of
 * line strings. The text and page size come from the request, but the reading settings come from
 * the profile and the content filters from their manager, so the same request can give other pages
 * once those change.
 */
#include "database/novel_content_fulter_manage.h"
#include "database/profile.h"
#include "operations.h"
#include "page/novel/layout/paginator.h"

namespace qoru::probe {
namespace {

double numberArgument(const Json& request, std::string_view key) {
    const Json& value = jsonMember(request, key);
    if (!value.is_number()) throwWrongJsonKind(key, value);
    return value.get<double>();
}

/// As it is seen: with its indentation.
QString shownText(const ChapterLayout& layout, const PageLine& line) {
    // An indentation of 2 puts two U+3000 full-width spaces before the line's text.
    return QString(line.indentation, u'\u3000').append(layout.textOf(line));
}

QCoro::Task<Json> paginate(Json request) {
    const ChapterText text{.name = jsonStrict<QString>(request, "title").value_or(QString()),
                           .content = jsonStrict<QStringList>(request, "paragraphs").value_or(QStringList())};
    const QSizeF size(numberArgument(request, "width"), numberArgument(request, "height"));
    const ChapterLayout layout =
        buildSpans(text, ReadSetting::fromProfile(Profile::instance()), size, NovelContentFulterManage::getAllSync());
    Json pages = Json::array();
    for (const PageLayout& page : layout.pages) {
        // This reference into pages is used only until the next emplace_back, which may move the
        // elements.
        Json& lines = pages.emplace_back(Json::array());
        for (const PageLine& line : page.lines) lines.push_back(shownText(layout, line));
    }
    co_return pages;
}

}  // namespace

void addReaderOperations(Operations& operations) {
    operations[u"paginate"_s] = paginate;
}

}  // namespace qoru::probe
