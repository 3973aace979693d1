/*
 * Turns option values into Chinese labels and colours, and decides whether a rule falls under a
 * filter. Labels are found by position, so each list has to follow the order of its enum. The
 * overloads for the kinds of global search cast to the rule list's filter and share its labels and
 * tests.
 */
#include "model/options.h"

#include "model/site_rule.h"

namespace qoru {
namespace {

QString labelAt(std::initializer_list<QStringView> labels, auto value) {
    // A negative value wraps to a huge index here, so one comparison covers both ends: -1 and 99
    // both give 未知.
    const auto index = static_cast<size_t>(value);
    return (index < labels.size() ? labels.begin()[index] : QStringView(u"未知")).toString();
}

}  // namespace

QString getDisplayTypeName(DisplayType type) {
    return labelAt({u"列表", u"大图列表", u"网格双列", u"网格三列", u"网格四列", u"网格双列-宽图", u"网格自适应",
                    u"网格自适应-宽图"},
                   type);
}

QString getDisplayTypeName(SearchOption option) {
    return labelAt({u"默认", u"普通", u"精确"}, option);
}

QString getDisplayTypeName(SearchSiteRuleType type) {
    // The cast holds because both enums number their first six values alike, from all = 0 to novel
    // = 5.
    return getDisplayTypeName(static_cast<SiteManageType>(type));
}

QString getDisplayTypeName(SiteManageType type) {
    return labelAt({u"全部", u"漫画", u"音频", u"视频", u"RSS", u"文字", u"已禁用"}, type);
}

QString getDisplayTypeName(OrderType type) {
    return labelAt({u"最后阅读", u"更新时间", u"加入时间"}, type);
}

QString getDisplayName(OperationType type) {
    return labelAt({u"下一页", u"上一页", u"菜单", u"无操作"}, type);
}

quint32 getDisplayColor(OperationType type) {
    switch (type) {
    case OperationType::next: return 0xFF4CAF50;
    case OperationType::last: return 0xFF3F51B5;
    case OperationType::menu: return 0xFFFF9800;
    case OperationType::none: return 0xFF9E9E9E;
    }
    return 0xFFFFFFFF;
}

QString siteTypeLabel(qint64 siteType) {
    // No entry for "all" here: 1 is audio, whereas SiteManageType has audio at 2.
    return labelAt({u"图片", u"音频", u"视频", u"RSS", u"文字"}, siteType);
}

bool selects(SearchSiteRuleType type, const SiteRule& rule) {
    return selects(static_cast<SiteManageType>(type), rule);
}

bool selects(SiteManageType type, const SiteRule& rule) {
    switch (type) {
    case SiteManageType::all: return true;
    case SiteManageType::manga: return rule.siteType == SiteType::manga;
    case SiteManageType::audio: return rule.siteType == SiteType::audio;
    case SiteManageType::video: return rule.siteType == SiteType::video;
    case SiteManageType::rss: return rule.siteType == SiteType::rss;
    case SiteManageType::novel: return rule.siteType == SiteType::novel;
    // The one case that looks at `enable`: a disabled manga rule matches both this filter and the
    // manga one.
    case SiteManageType::disable: return !rule.enable;
    }
    return false;
}

}  // namespace qoru
