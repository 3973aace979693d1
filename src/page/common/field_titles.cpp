/*
 * Looks up the title of an editable field in a fixed table that is built on the first call.
 */
#include "page/common/field_titles.h"

#include <QHash>

namespace qoru {

QString fieldTitle(const QString& key) {
    static const QHash<QString, QString> titles{
        {"name", "名字"},
        {"detailUrl", "详情URL"},
        {"cover", "封面"},
        {"desc", "简介"},
        {"tags", "分类"},
        {"author", "作者"},

        {"siteName", "站点名称"},
        {"host", "站点地址"},
        {"icon", "图标"},
        {"coverDecryptJs", "图片解密脚本"},
        {"level", "优先级"},
        {"httpHeaders", "请求头"},
        {"loadJs", "公共脚本"},
        {"loginUrl", "登录地址"},
        {"version", "版本"},

        {"requestUrl", "请求"},
        {"list", "列表"},
        {"title", "名字"},
        {"lastChapter", "最新章节"},
        {"moreKeys", "附加设置"},
        {"jsParse", "解析脚本"},
        {"nextUrl", "下一页"},
        {"updateTime", "更新时间"},
        {"roads", "线路列表"},
        {"roadName", "线路名字"},
        {"content", "正文"},
        {"searchRule.moreKeys", "筛选"},
        {"discoverRule.name", "分页名称"},
        {"detailRule.url", "详情URL"},
        {"chapterRule.title", "章节名字"},
        {"chapterRule.url", "章节URL"},
    };
    // Tries the whole key, then the part after its last point, then gives the key back.
    // "searchRule.title" has no entry, so it takes that of "title"; "chapterRule.title" has its
    // own. An entry with a point is needed only where the bare name would give another title or
    // none.
    return titles.value(key, titles.value(key.section(u'.', -1), key));
}

}  // namespace qoru
