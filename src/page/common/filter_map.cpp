/*
 * Turns filter settings into a JSON object, and that object into a script statement assigning
 * params.filters.
 */
#include "page/common/filter_map.h"

namespace qoru {

Json filterMap(const ListFilters& filters) {
    Json map = Json::object();
    for (const RequestFilters& filter : filters.requestFilters) {
        if (!filter.key) throw TypeError(u"筛选项缺少 key"_s);
        // When two filters have the same key, the later value replaces the earlier.
        map[filter.key->toStdString()] = filter.value;
    }
    return map;
}

Json convertFilters(const QString& moreKeys) {
    const QString text = trim(moreKeys);
    if (!text.startsWith(u'{') || !text.endsWith(u'}')) return Json::object();
    return filterMap(ListFilters::fromJson(jsonDecode(text)));
}

QString filterScript(const Json& filterMap) {
    // An empty map still gives a script that can run, one that leaves params alone.
    return filterMap.empty() ? u"1+1"_s : u"params.filters = "_s + jsonEncode(filterMap) + u';';
}

}  // namespace qoru
