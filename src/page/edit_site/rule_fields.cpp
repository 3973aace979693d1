/*
 * Turns the records of a rule into form rows, each a caption with a pair of closures that read and
 * write the record in place. Optional texts are found by walking the record's properties, while
 * numbers, switches and choices are added by hand in the formRows overloads. A key carries the
 * name of its record as a prefix, which fieldTitle receives in full and the caption drops.
 */
#include "page/edit_site/rule_fields.h"

#include "model/options.h"
#include "page/common/field_titles.h"
#include "utils/utils.h"

namespace qoru {
namespace {

using Field = EditFields::Field;
using Option = RuleForm::Option;

// Only the part after the last dot is shown in brackets: "discoverRule.name" ends in "(name)".
QString captionOf(const QString& key) {
    return u"%1 (%2)"_s.arg(fieldTitle(key), key.section(u'.', -1));
}

// Emptied text is stored as no value, so a field that was cleared equals one that was never set.
Field textField(const QString& key, std::optional<QString>& text) {
    return {key, captionOf(key), [&text] { return text.value_or(QString()); },
            [&text](const QString& edited) { text = edited.isEmpty() ? std::nullopt : std::optional(edited); }};
}

// Blank input means 0. Input such as "12a" shows a message and leaves the old number in place.
Field integerField(const QString& key, qint64& number) {
    return {key, captionOf(key), [&number] { return QString::number(number); },
            [&number, key](const QString& edited) {
                bool valid = true;
                const qint64 value = trim(edited).isEmpty() ? 0 : edited.toLongLong(&valid);
                if (!valid) return Utils::toast(fieldTitle(key) + u"必须是整数"_s);
                number = value;
            }};
}

template <Record T>
std::vector<Field> textFields(T& record, const QString& keyPrefix) {
    std::vector<Field> fields;
    forEachProperty<T>([&](const auto& property) {
        auto& member = record.*property.member;
        // The type of `member` includes its reference, so the type compared with needs the & too;
        // without it no property would match and the form would have no texts.
        if constexpr (std::same_as<decltype(member), std::optional<QString>&>) {
            fields.push_back(textField(keyPrefix + QString::fromUtf8(property.name), member));
        }
    });
    return fields;
}

// Comparing with true also suits an optional flag, where no value reads as off.
template <typename Flag>
Option switchOption(const QString& label, Flag& flag) {
    return {label, {}, [&flag] { return flag == true; }, [&flag](int on) { flag = on != 0; }};
}

// A code outside the known ones gets an extra choice at the end, so that opening the form does not
// lose it. With two known codes and a stored 7, the third choice stands for 7: it reads as index
// 2, and choosing it again after another type writes 7 back. The closures outlive this call, so
// they copy `known` and `first` and refer only to the record's field.
Option siteTypeOption(qint64& type) {
    QStringList labels;
    for (qint64 code = SiteType::manga; code <= SiteType::novel; ++code) labels.append(siteTypeLabel(code));
    const qint64 first = type;
    const qsizetype known = labels.size();
    if (first < 0 || first >= known) labels.append(siteTypeLabel(first));
    return {u"站点类型"_s, labels, [&type, known] { return int(type >= 0 && type < known ? type : known); },
            [&type, known, first](int index) { type = index < known ? index : first; }};
}

// An unset type is read as 0 but stays unset in the record until the user makes a choice.
Option displayTypeOption(std::optional<qint64>& type) {
    QStringList labels;
    for (int index = 0; index < valueCount(DisplayType()); ++index)
        labels.append(getDisplayTypeName(DisplayType(index)));
    return {u"显示方式"_s, labels, [&type] { return int(optionAt<DisplayType>(type.value_or(0))); },
            [&type](int index) { type = index; }};
}

}  // namespace

RuleForm::Rows formRows(SiteRule& rule) {
    std::vector<Field> texts = textFields(rule, {});
    texts.push_back(integerField(u"level"_s, rule.level));
    return {texts,
            {siteTypeOption(rule.siteType), switchOption(u"启用"_s, rule.enable),
             switchOption(u"点击阅读，长按看详情"_s, rule.switchLongPressWithList),
             switchOption(u"切换网络适配器"_s, rule.switchNetworkAdapter)}};
}

RuleForm::Rows formRows(SearchRule& rule) {
    return {textFields(rule, u"searchRule."_s), {displayTypeOption(rule.displayType)}};
}

RuleForm::Rows formRows(DetailRule& rule) {
    return {textFields(rule, u"detailRule."_s)};
}

RuleForm::Rows formRows(ChapterRule& rule) {
    return {textFields(rule, u"chapterRule."_s)};
}

RuleForm::Rows formRows(ContentRule& rule) {
    return {textFields(rule, u"contentRule."_s), {switchOption(u"预加载下一章"_s, rule.preLoad)}};
}

RuleForm::Rows formRows(DiscoverRule& tab) {
    // The rows refer to fields inside the search rule, so it must exist before they are built.
    if (!tab.searchRule) tab.searchRule.emplace();
    RuleForm::Rows rows = formRows(*tab.searchRule);
    rows.texts.insert(rows.texts.begin(), textField(u"discoverRule.name"_s, tab.name));
    return rows;
}

}  // namespace qoru
