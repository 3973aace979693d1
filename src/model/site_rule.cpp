/*
 * Reads site rules from JSON, writes them back, and turns the legacy single discover rule into
 * tabs. Reading is tolerant: a plain member of the wrong kind counts as absent, while a rule or
 * tab that is no object, or a text over its bound, rejects the whole rule. `unreadMembers` repeats
 * the decisions of `SiteRule::fromJson` to name what was passed over, so the two have to change
 * together. Writing goes through `isLeftOut`, which drops empty values and the legacy rule.
 */
#include "model/site_rule.h"

#include <QRegularExpression>
#include <QUuid>

#include "model/field_bounds.h"
#include "model/more_keys.h"
#include "model/record_json.h"
#include "utils/log.h"
#include "utils/utils.h"

namespace qoru {
namespace {

// Fills the plain fields only; callers add nested rules themselves. A field that is missing or of
// the wrong kind keeps the default of a new T.
template <Record T>
T readTolerantly(const Json& json) {
    T record;
    readPlainFields(json, record, WrongKind::readsAsAbsent);
    return record;
}

/// Anything but null is a sub-rule; what is no object has no fields.
template <Record T>
std::optional<T> readSubRule(const Json& rule, std::string_view key) {
    const Json& value = jsonMember(rule, key);
    return value.is_null() ? std::nullopt : std::optional(T::fromJson(value));
}

/// An empty search rule is still written: it differs from none.
bool isLeftOut(std::string_view key, const Json& value) {
    // Has to come first, or an empty object would be dropped by the test for empty values below.
    if (key == "searchRule") return false;
    // For a JSON string `empty()` is false even when it has no characters, hence the separate
    // test. Numbers and flags are never empty, so 0 and false are written.
    return key == "discoverRule" || value.empty() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

QList<DiscoverRule> readTabList(const Json& array) {
    QList<DiscoverRule> tabs;
    if (!array.is_array()) return tabs;
    // An element that is no object throws, which rejects the whole rule.
    for (const Json& tab : array) tabs.append(DiscoverRule::fromJson(tab));
    return tabs;
}

QList<DiscoverRule> readTabs(const Json& rule) {
    const Json& tabs = jsonMember(rule, "discoverRules");
    const Json& legacy = jsonMember(rule, "discoverRule");
    // `discoverRules` wins whenever it is not null, even as an empty list; the legacy key is then
    // ignored.
    if (legacy.is_null() || !tabs.is_null()) return readTabList(tabs);

    logLine(u"[resDiscoverRule] "_s + QLatin1StringView(legacy.type_name()));
    // The legacy key may itself hold a list of tabs. Any other kind, such as a text, gives no
    // tabs.
    if (!legacy.is_object()) return readTabList(legacy);
    try {
        return tabsOfLegacyRule(SearchRule::fromJson(legacy));
    } catch (const Error&) {
        return {};  // The rest of the rule is still of use.
    }
}

/// One script served all categories and told them apart by `params.tabIndex`; each tab now sets it.
QString requestOfTab(const QString& request, qint64 index) {
    // The bracket stands for exactly one character that is no line break, so `params.tabIndex`
    // matches.
    static const QRegularExpression usesTabIndex(uR"(params[^\n\r\x{2028}\x{2029}]tabIndex)"_s);
    constexpr auto kScriptPrefix = "@js:"_L1;
    if (!request.startsWith(kScriptPrefix) || !request.contains(usesTabIndex)) return request;
    // With index 2, a script "go(params.tabIndex)" after the prefix becomes the prefix, a line
    // "params.tabIndex = 2;" and then the script. The old prefix is cut off so that it does not
    // appear twice. The index is filled in before the request is joined on, so a "%1" within the
    // request is left alone.
    return u"@js:\nparams.tabIndex = %1;\n"_s.arg(index) + request.mid(kScriptPrefix.size());
}

}  // namespace

SearchRule SearchRule::fromJson(const Json& json) {
    return readTolerantly<SearchRule>(json);
}

Json SearchRule::toJson() const {
    return recordJson(*this, isLeftOut);
}

DiscoverRule DiscoverRule::fromJson(const Json& json) {
    // Stricter than the other sub-rules, which read a value that is no object as a rule without
    // fields.
    requireJsonObject(json, "discoverRules");
    auto tab = readTolerantly<DiscoverRule>(json);
    if (const Json& rule = jsonMember(json, "searchRule"); !rule.is_null()) {
        requireJsonObject(rule, "discoverRules.searchRule");
        tab.searchRule = SearchRule::fromJson(rule);
    }
    return tab;
}

Json DiscoverRule::toJson() const {
    return recordJson(*this, isLeftOut);
}

DetailRule DetailRule::fromJson(const Json& json) {
    return readTolerantly<DetailRule>(json);
}

Json DetailRule::toJson() const {
    return recordJson(*this, isLeftOut);
}

ChapterRule ChapterRule::fromJson(const Json& json) {
    return readTolerantly<ChapterRule>(json);
}

Json ChapterRule::toJson() const {
    return recordJson(*this, isLeftOut);
}

ContentRule ContentRule::fromJson(const Json& json) {
    return readTolerantly<ContentRule>(json);
}

Json ContentRule::toJson() const {
    return recordJson(*this, isLeftOut);
}

QString ContentRule::toString() const {
    return jsonEncode(toJson());
}

QString SiteRule::newSiteId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

SiteRule SiteRule::fromJson(const Json& json) {
    requireJsonObject(json, "规则");
    auto rule = readTolerantly<SiteRule>(json);
    // The tolerant read drops a number where a text is expected. These two are recovered as their
    // JSON text, so a `siteId` of 42 becomes "42".
    if (const Json& name = jsonMember(json, "siteName"); name.is_number()) rule.siteName = jsonEncode(name);
    if (const Json& id = jsonMember(json, "siteId"); id.is_number()) rule.siteId = jsonEncode(id);
    rule.discoverRules = readTabs(json);
    rule.searchRule = readSubRule<SearchRule>(json, "searchRule");
    // Kept in memory next to the tabs made from it; `toJson` does not write it and `copyWith`
    // clears it.
    rule.discoverRule = readSubRule<SearchRule>(json, "discoverRule");
    rule.detailRule = readSubRule<DetailRule>(json, "detailRule");
    rule.chapterRule = readSubRule<ChapterRule>(json, "chapterRule");
    rule.contentRule = readSubRule<ContentRule>(json, "contentRule");
    // Checked last, so that a name or id taken from a number is covered as well.
    requireFieldLength("siteName", rule.siteName, kMaxLineFieldLength);
    requireFieldLength("siteId", std::optional(rule.siteId), kMaxLineFieldLength);
    requireFieldLength("host", rule.host, kMaxLongFieldLength);
    requireFieldLength("icon", rule.icon, kMaxLongFieldLength);
    requireFieldLength("desc", rule.desc, kMaxLongFieldLength);
    return rule;
}

QStringList SiteRule::unreadMembers(const Json& json) {
    QStringList names;
    listWrongKinds<SiteRule>(json, {}, names);
    // Numbers in these two members are read after all, so they are not reported.
    names.removeIf([&](const QString& name) {
        return (name == u"siteName" || name == u"siteId") && jsonMember(json, name.toStdString()).is_number();
    });

    // T appears in no parameter and cannot be deduced, which is why the calls below spell out
    // `operator()`. A sub-rule that is no object is named as a whole, otherwise its members are
    // named one by one, such as "searchRule." followed by the key.
    const auto listSubRule = [&]<Record T>(std::string_view key, const QString& place) {
        const Json& value = jsonMember(json, key);
        if (value.is_object()) {
            listWrongKinds<T>(value, place + u'.', names);
        } else if (!value.is_null()) {
            names.append(place);
        }
    };
    const auto listTabs = [&](const Json& tabs, const QString& place) {
        // The list itself is named when it is no array, since `readTabList` then yields no tabs.
        if (!tabs.is_array()) return names.append(place);
        for (size_t i = 0; i < tabs.size(); ++i) {
            const QString tab = u"%1[%2]"_s.arg(place).arg(i);
            listWrongKinds<DiscoverRule>(tabs[i], tab + u'.', names);
            // Another kind than object or null is not listed, because `DiscoverRule::fromJson`
            // throws for it.
            if (const Json& rule = jsonMember(tabs[i], "searchRule"); rule.is_object()) {
                listWrongKinds<SearchRule>(rule, tab + u".searchRule."_s, names);
            }
        }
    };

    const Json& tabs = jsonMember(json, "discoverRules");
    const Json& legacy = jsonMember(json, "discoverRule");
    // The same precedence as in `readTabs`: the legacy key counts only when `discoverRules` is
    // null.
    if (!tabs.is_null()) {
        listTabs(tabs, u"discoverRules"_s);
    } else if (legacy.is_array()) {
        listTabs(legacy, u"discoverRule"_s);
    } else if (legacy.is_object()) {
        try {
            // A trial run whose tabs are thrown away; only whether it fails matters, as `readTabs`
            // swallows the same error.
            tabsOfLegacyRule(SearchRule::fromJson(legacy));
        } catch (const Error&) {
            names.append(u"discoverRule.moreKeys"_s);  // Its categories, which would have become tabs.
        }
    }
    listSubRule.operator()<SearchRule>("searchRule", u"searchRule"_s);
    // An array was already handled as a list of tabs above and would be reported here as a wrong
    // kind.
    if (!legacy.is_array()) listSubRule.operator()<SearchRule>("discoverRule", u"discoverRule"_s);
    listSubRule.operator()<DetailRule>("detailRule", u"detailRule"_s);
    listSubRule.operator()<ChapterRule>("chapterRule", u"chapterRule"_s);
    listSubRule.operator()<ContentRule>("contentRule", u"contentRule"_s);
    return names;
}

Json SiteRule::toJson() const {
    return recordJson(*this, isLeftOut);
}

SiteRule SiteRule::copyWith(const Changes& changes) const {
    SiteRule copy = *this;
    copy.siteId = changes.siteId.value_or(siteId);
    // An absent change keeps the old value, so a name can be replaced but not removed this way.
    copy.siteName = changes.siteName ? changes.siteName : siteName;
    copy.createTime = changes.createTime.value_or(createTime);
    copy.modifiedTime = changes.modifiedTime.value_or(modifiedTime);
    copy.enable = changes.enable.value_or(enable);
    // The copy keeps its tabs in `discoverRules` and no longer carries the legacy rule.
    copy.discoverRule.reset();
    return copy;
}

Json SiteRule::headerObject() const {
    // Absent or blank headers mean none, so only text that is present can fail below.
    if (!httpHeaders || trim(*httpHeaders).isEmpty()) return Json::object();
    std::optional<Json> headers = tryJsonDecode(*httpHeaders);
    if (!headers || !headers->is_object()) throw FormatError(u"请求头 (httpHeaders) 必须是 JSON 对象"_s);
    // The explicit move is needed, since returning `*headers` alone would copy the object.
    return std::move(*headers);
}

qint64 SiteRule::recordId() const {
    // Depends on `siteId` alone: rules sharing one get the same record id, and a copy with a new
    // `siteId` gets another.
    return fastHash(siteId);
}

bool ruleOrder(const SiteRule& a, const SiteRule& b) {
    // Swapping a and b in the first two places sorts `topTime` and `level` downwards, while
    // `createTime` sorts upwards. A `topTime` of 5 precedes an absent one, which counts as 0; on a
    // tie, level 2 precedes level 1, and then a `createTime` of 10 precedes 20.
    return std::tuple(b.topTime.value_or(0), b.level, a.createTime) <
           std::tuple(a.topTime.value_or(0), a.level, b.createTime);
}

QList<DiscoverRule> tabsOfLegacyRule(const SearchRule& legacy) {
    QList<DiscoverRule> tabs;
    // A legacy rule without categories yields no tabs.
    if (Utils::empty(legacy.moreKeys)) return tabs;

    // Text that cannot be decoded throws; both callers in this file catch Error.
    const auto categories = ItemMoreKeys::fromJson(jsonDecode(*legacy.moreKeys)).list.value_or(QList<ListFilters>());
    for (const ListFilters& category : categories) {
        // Taken before the append, so the tabs count from 0.
        const qint64 index = tabs.size();
        // Each tab starts as a full copy of the legacy rule and differs only in its request and in
        // the filters of its own category.
        SearchRule rule = legacy;
        rule.requestUrl = requestOfTab(legacy.requestUrl.value_or(QString()), index);
        rule.moreKeys = category.toMoreKeys();
        tabs.append({category.title, index, rule});
    }
    return tabs;
}

}  // namespace qoru
