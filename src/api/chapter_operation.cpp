/*
 * Reads a site's chapter list page by page and joins the pages into one list. Paging drives the
 * loop and supplies an analyzer for each page; the reader turns a page into chapters, either
 * straight from its entries or road by road, and keeps what it gathered between pages. The loop
 * ends when paging has no further page or when a page gives nothing. The gathered chapters go out
 * with the address of the last page that had a body.
 */
#include <algorithm>
#include <array>

#include "api/api_from_rule.h"
#include "api/paging.h"
#include "utils/log.h"
#include "utils/utils.h"

namespace qoru {

namespace {

using Chapters = QList<ChapterItem>;

/// A field rule of a list's entries and the chapter's field that its text goes to.
struct Field {
    // Member pointers let one loop fill all the fields, in whichever order the chosen table lists
    // them.
    std::optional<QString> ChapterRule::*rule;
    std::optional<QString> ChapterItem::*text;
    QString label;
};

const Field kTitle{&ChapterRule::title, &ChapterItem::name, u"chapterRule.title"_s};
const Field kUrl{&ChapterRule::url, &ChapterItem::url, u"chapterRule.url"_s};
const Field kTime{&ChapterRule::updateTime, &ChapterItem::time, u"chapterRule.updateTime"_s};

// Scripts can tell the order of the fields, and with roads the time comes before the URL.
const std::array kFields{kTitle, kUrl, kTime};
const std::array kFieldsWithRoads{kTitle, kTime, kUrl};

/// Reads the pages of one chapter list into one list.
class ChapterReader {
public:
    // Keeps a reference to the frame, which must outlive the reader, but a copy of the rule.
    ChapterReader(OperationFrame& frame, ChapterRule rule) : frame_(frame), rule_(std::move(rule)) {}

    /// False when the page has no chapters or no roads.
    QCoro::Task<bool> readPage(AnalyzerManager& page) {
        if (hasRoads()) co_return co_await readRoads(page);
        Chapters found = co_await readList(page);
        if (found.isEmpty()) co_return false;
        chapters_ += std::move(found);
        co_return true;
    }

    const Chapters& chapters() const { return chapters_; }

private:
    bool hasRoads() const { return !Utils::empty(rule_.roads); }

    QCoro::Task<Chapters> readList(AnalyzerManager& list) {
        RuleValue::List elements = co_await list.getElements(rule_.list, u"chapterRule.list"_s);
        // One blank chapter per element is made up front, so that `chapter` can step along with
        // the loop. The list must not change its size while that iterator is in use.
        Chapters found(static_cast<qsizetype>(elements.size()));
        auto chapter = found.begin();
        for (RuleValue& element : elements) {
            co_await frame_.breathe();
            AnalyzerManager entry = frame_.analyzerOf(std::move(element));
            for (const Field& field : hasRoads() ? kFieldsWithRoads : kFields) {
                const std::optional<QString>& rule = rule_.*field.rule;
                // Most field rules need no task, which would cost about as much as the rule itself.
                std::optional<QString> text = entry.stringAtOnce(rule, field.label);
                if (!text) text = co_await entry.getString(rule, field.label);
                (*chapter).*field.text = std::move(text);
            }
            // Both field tables hold the title and the URL, and the loop gives each a text, so
            // neither is absent here.
            chapter->name = OperationFrame::normalTitle(*chapter->name);
            chapter->url = OperationFrame::matchFirsttUrl(*chapter->url);
            ++chapter;
        }
        co_return found;
    }

    QCoro::Task<bool> readRoads(AnalyzerManager& page) {
        const RuleValue::List roads = co_await page.getElements(rule_.roads, u"chapterRule.roads"_s);
        for (qint64 index = 0; index < std::ssize(roads); ++index) {
            const QString number = QString::number(index);
            co_await frame_.engine().evaluate(u"params.roadIndex = %1;"_s.arg(number), false);
            AnalyzerManager road = frame_.analyzerOf(roads[index]);
            const QString nameRule = rule_.roadName.value_or(QString()).replace(u"$roadIndex"_s, number);
            const QString name = co_await road.getString(nameRule, u"chapterRule.roadName"_s);
            Chapters found = co_await readList(road);
            // The first road without chapters ends the page. Of three roads with an empty second
            // one, only the first is added.
            if (found.isEmpty()) break;
            addRoad(std::move(found), name, index, std::ssize(roads));
        }
        // Roads alone make the page count as read, even if none of them gave a chapter, so paging
        // goes on.
        co_return !roads.empty();
    }

    /// A road that is known by its name goes on where it ended, under the index it had.
    void addRoad(Chapters found, const QString& name, qint64 index, qint64 roadCount) {
        // Roads are told apart by name alone, so two of one name on the same page also become one.
        const auto isOfRoad = [&](const ChapterItem& chapter) { return chapter.roadName == name; };
        const auto last = std::find_if(chapters_.crbegin(), chapters_.crend(), isOfRoad);
        const bool isKnown = last != chapters_.crend();
        for (ChapterItem& chapter : found) {
            chapter.roadName = name;
            // A road first seen at index 0 keeps 0 even if a later page lists it at 1. The index
            // thus stays the same for all its chapters.
            chapter.roadIndex = isKnown ? last->roadIndex : index;
            chapter.maxRoadCount = roadCount;
        }
        // The distance from the reverse end is the index just after the road's last chapter. It is
        // taken before the append, which may move the storage and invalidate `last`.
        const qsizetype place = isKnown ? chapters_.crend() - last : chapters_.size();
        // Appends a copy, because the next line still needs the size of `found`. The rotation then
        // moves the new chapters into place: with A A B stored and one more A found, `place` is 2
        // and A A B A becomes A A A B. For a new road `place` is the old end, and nothing moves.
        chapters_ += found;
        std::rotate(chapters_.begin() + place, chapters_.end() - found.size(), chapters_.end());
    }

    OperationFrame& frame_;
    ChapterRule rule_;
    Chapters chapters_;
};

QCoro::Task<ChapterResult> runChapter(SiteRule site, std::stop_token cancel, Json queryInfo) {
    if (!site.chapterRule) co_return ChapterResult();
    const ChapterRule& rule = *site.chapterRule;
    logLine(textForm(queryInfo) + u' ' + rule.moreKeys.value_or(u"{}"_s));

    OperationFrame frame(site, cancel);
    Paging paging(frame, {rule.requestUrl, rule.nextUrl, rule.moreKeys, u"chapterRule"_s},
                  jsonStrict<QString>(queryInfo, "detailUrl").value_or(QString()), queryInfo);
    ChapterReader reader(frame, rule);
    std::optional<QString> lastChapterUrl;
    while (co_await paging.next()) {
        // Noted before the page is read, so a page with a body but without chapters still counts.
        // It stays absent when no page had a body.
        if (!frame.page().body.isEmpty()) lastChapterUrl = frame.page().getRealUri();
        const bool found = co_await reader.readPage(paging.analyzer());
        if (!found) break;
    }
    ChapterResult result{frame.result(reader.chapters()), lastChapterUrl};
    co_return result;
}

}  // namespace

// The arguments are copies that live in the coroutine, so the task does not need this object once
// it has been created.
QCoro::Task<ChapterResult> APIFromRule::chapter(Json queryInfo) const {
    return runChapter(siteRule_, cancel_, std::move(queryInfo));
}

}  // namespace qoru
