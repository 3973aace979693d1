/*
 * Builds items from a search, from JSON or from a backup, writes them back, and merges the state
 * of one item into another. Both readers start from a constructed item, adjust its defaults and
 * then lay the JSON over them, so what they set beforehand decides what a missing member means.
 * `userSet` steers the merging: a field marked there is kept when the site changes, and a marked
 * name sends `nameOnSite` to `siteItemName`.
 */
#include "model/search_item.h"

#include "model/field_bounds.h"
#include "model/record_json.h"
#include "model/site_rule.h"

namespace qoru {
namespace {

constexpr QStringView kNameField = u"name";

/// Calls `visit` with the name and the member of each field that the user can set by hand.
template <typename Visit>
void forEachUserField(Visit visit) {
    // The members are optional texts and optional text lists, so `visit` has to accept both types.
    // The names are the ones stored in `userSet`.
    visit(kNameField, &SearchItem::name);
    visit(u"cover", &SearchItem::cover);
    visit(u"description", &SearchItem::description);
    visit(u"tags", &SearchItem::tags);
    visit(u"author", &SearchItem::author);
}

// The current microseconds are part of the hash, so items of the same site and URL made at
// different moments get different ids. Call it once `siteId`, `url` and `createTime` are in place.
qint64 freshSearchId(const SearchItem& item) {
    return fastHash(textOrNull(item.siteId) + textOrNull(item.url) + QString::number(item.createTime.value_or(0)) +
                    u'-' + QString::number(nowMicroseconds()));
}

std::optional<ChapterList> readChapters(const Json& array) {
    // Absent and empty differ: null gives no list, while [] gives a list without chapters.
    if (array.is_null()) return std::nullopt;
    if (!array.is_array()) throwWrongJsonKind("chapters", array);
    QList<ChapterItem> chapters;
    chapters.reserve(qsizetype(array.size()));
    for (const Json& chapter : array) chapters.append(ChapterItem::fromJson(chapter));
    return ChapterList(std::move(chapters));
}

/// Over the defaults of a new item, except that `enableUpdate` is false unless the JSON says otherwise.
void readWrittenFields(const Json& json, SearchItem& item) {
    item.enableUpdate = false;
    readPlainFields(json, item, WrongKind::throwsTypeError);
    // readPlainFields passes over the chapters, as they are not a plain value.
    item.chapters = readChapters(jsonMember(json, "chapters"));
    // The constructor drew its id before the site and URL were known, so an item without a stored
    // id gets a new one from the fields just read.
    if (jsonMember(json, "searchId").is_null()) item.searchId = freshSearchId(item);
}

void requireBoundedFields(const SearchItem& item) {
    // Pointers into `item` spare a copy of each text; they are used only within this call.
    const std::pair<std::string_view, const std::optional<QString>*> lines[] = {
        {"siteName", &item.siteName},       {"siteId", &item.siteId}, {"name", &item.name},
        {"lastChapter", &item.lastChapter}, {"group", &item.group},   {"siteItemName", &item.siteItemName},
    };
    for (const auto& [field, text] : lines) requireFieldLength(field, *text, kMaxLineFieldLength);
    requireFieldLength("durChapter", std::optional(item.durChapter), kMaxLineFieldLength);
    requireFieldLength("author", item.author, kMaxLineFieldLength);
    requireFieldLength("tags", item.tags, kMaxLineFieldLength);
    requireFieldLength("userSet", item.userSet, kMaxLineFieldLength);
    const std::pair<std::string_view, const std::optional<QString>*> longTexts[] = {
        {"searchUrl", &item.searchUrl},
        {"chapterUrl", &item.chapterUrl},
        {"cover", &item.cover},
        {"url", &item.url},
        {"description", &item.description},
    };
    for (const auto& [field, text] : longTexts) requireFieldLength(field, *text, kMaxLongFieldLength);
    if (!item.chapters) return;
    for (const ChapterItem& chapter : *item.chapters) {
        requireFieldLength("chapters.name", chapter.name, kMaxLineFieldLength);
        requireFieldLength("chapters.roadName", chapter.roadName, kMaxLineFieldLength);
        requireFieldLength("chapters.time", chapter.time, kMaxLineFieldLength);
        requireFieldLength("chapters.url", chapter.url, kMaxLongFieldLength);
        requireFieldLength("chapters.contentUrl", chapter.contentUrl, kMaxLongFieldLength);
        requireFieldLength("chapters.cover", chapter.cover, kMaxLongFieldLength);
    }
}

}  // namespace

SearchItem::SearchItem() {
    // The default initialisers have run by now, so the hash already includes `createTime`.
    searchId = freshSearchId(*this);
}

SearchItem::SearchItem(const QString& name, const QString& siteId, const QString& siteName, qint64 siteType,
                       const QString& url)
    : siteName(siteName), siteId(siteId), name(name), url(url), siteType(siteType) {
    searchId = freshSearchId(*this);
}

SearchItem SearchItem::fromJson(const Json& json) {
    requireJsonObject(json, "条目");
    SearchItem item;
    // Set before the JSON is read, so members that are present overwrite these. If the JSON has
    // only `createTime`, the other two stay at the time of reading and do not follow it.
    item.updateTime = item.lastReadTime = item.createTime;
    item.switchNetworkAdapter = false;
    readWrittenFields(json, item);
    return item;
}

SearchItem SearchItem::fromBackupJson(const Json& json) {
    requireJsonObject(json, "条目");
    SearchItem item;
    // Removes the time the constructor set; otherwise a backup without `createTime` would look as
    // if the item had been made during the restore.
    item.createTime.reset();
    readWrittenFields(json, item);
    requireBoundedFields(item);
    return item;
}

Json SearchItem::toJson() const {
    return recordJson(*this);
}

Json SearchItem::toJsonParse() const {
    // The title is the site's own name for the item, so renaming it does not change what the
    // operations are told. Author and tags go out as JSON text, not as arrays.
    const std::pair<const char*, std::optional<QString>> members[] = {
        {"title", nameOnSite()},      {"cover", cover},      {"author", jsonEncode(author)},
        {"lastChapter", lastChapter}, {"desc", description}, {"tags", jsonEncode(tags)},
        {"detailUrl", url},
    };
    Json object = Json::object();
    for (const auto& [key, value] : members) {
        // A list without entries is encoded as "[]", so it is left out just as an empty text is.
        if (value && !value->isEmpty() && *value != "[]"_L1) jsonAppendMember(object, key, *value);
    }
    return object;
}

void SearchItem::changeTo(const SearchItem& other) {
    // The old time belonged to the chapter list of the former site.
    updateTime.reset();
    searchUrl = other.searchUrl;
    chapterUrl = other.chapterUrl;
    siteId = other.siteId;
    siteName = other.siteName;
    lastChapter = other.lastChapter;
    url = other.url;
    forEachUserField([&](QStringView field, auto member) {
        if (!isSetByUser(field)) this->*member = other.*member;
    });
    // The user's name stays in `name`, but the site's name must now be the new site's, as
    // `nameOnSite` returns it.
    if (isSetByUser(kNameField)) siteItemName = other.name;
    chapters = ChapterList();
    chaptersCount = 0;
    // Only the chapter's name goes. `durChapterIndex` and `durContentIndex` stay and carry the
    // position over to the new list.
    durChapter.clear();
    switchNetworkAdapter = other.switchNetworkAdapter.value_or(false);
    updateFlag = true;
    enableUpdate = true;
}

bool SearchItem::isSetByUser(QStringView field) const {
    return userSet && userSet->contains(field);
}

void SearchItem::markSetByUser(const QString& field, const std::optional<QString>& previousName) {
    // Must come before the mark is added, and only the first renaming saves the name. If the site
    // says A and the user picks B and then C, `siteItemName` remains A, because the second call
    // finds the mark.
    if (field == kNameField && !isSetByUser(field)) siteItemName = previousName;
    if (isSetByUser(field)) return;
    if (!userSet) userSet.emplace();
    userSet->append(field);
}

void SearchItem::takeUserFields(const SearchItem& other) {
    forEachUserField([&](QStringView field, auto member) {
        if (!other.isSetByUser(field)) return;
        // The value is taken even if this item has the field marked too; the check below only
        // keeps the mark from being listed twice.
        this->*member = other.*member;
        if (!isSetByUser(field)) {
            if (!userSet) userSet.emplace();
            userSet->append(field.toString());
        }
    });
    // The site's name goes along with a name set by hand. Without that mark in `other`, this item
    // keeps its own `siteItemName`.
    if (other.isSetByUser(kNameField)) siteItemName = other.siteItemName;
}

std::optional<QString> SearchItem::nameOnSite() const {
    // Can be absent for a renamed item, if no previous name was given when it was marked.
    return isSetByUser(kNameField) ? siteItemName : name;
}

void SearchItem::takePosition(const SearchItem& other) {
    // `chapters` and `chaptersCount` are not taken along.
    durChapter = other.durChapter;
    durChapterIndex = other.durChapterIndex;
    durContentIndex = other.durContentIndex;
    lastReadTime = other.lastReadTime;
}

void SearchItem::takeReadingState(const SearchItem& other) {
    takePosition(other);
    updateFlag = other.updateFlag;
    playerSpeed = other.playerSpeed;
    skipStartEnd = other.skipStartEnd;
}

bool SearchItem::isSameItem(const SearchItem& other) const {
    // Two absent values count as equal. `searchId` is not compared, so separate instances of one
    // item match.
    return url == other.url && siteId == other.siteId && siteType == other.siteType;
}

bool SearchItem::isLocalBook() const {
    return siteId == kLocalBookSiteId;
}

QStringList SearchItem::groups() const {
    // Empty names are dropped: "a||b|" gives a and b, and an absent group gives an empty list.
    return group.value_or(QString()).split(u'|', Qt::SkipEmptyParts);
}

}  // namespace qoru
