#include "page/manage_site/rule_file.h"

#include <QHash>

#include <algorithm>

#include "utils/json.h"

namespace qoru {
namespace {

constexpr qsizetype kFailuresShown = 50;
constexpr qsizetype kSniffedBytes = 1024;

// SiteRule::fromJson makes an empty rule of any object, such as a server's error message.
bool looksLikeRule(const Json& value) {
    const auto isText = [&](const char* key) { return jsonMember(value, key).is_string(); };
    return std::ranges::any_of(std::array{"siteName", "siteId", "host"}, isText);
}

Json decode(QByteArrayView bytes) {
    try {
        return jsonDecodeUtf8(bytes);
    } catch (const FormatError& error) {
        const QString start = trim(QString::fromUtf8(bytes.first(std::min(bytes.size(), kSniffedBytes))));
        if (start.isEmpty()) throw FormatError(u"内容为空"_s);
        if (start.startsWith(u'{')) throw FormatError(u"JSON 有误或不完整:\n"_s + errorText(error));
        throw FormatError(u"内容不是 JSON 规则。只能导入明文规则，不支持加密的规则文件。"_s);
    }
}

class Reader {
public:
    void add(const QString& key, const Json& value) {
        const QString name = jsonAs<QString>(jsonMember(value, "siteName")).value_or(key);
        try {
            if (!looksLikeRule(value)) throw TypeError(u"不是站点规则"_s);
            keep(SiteRule::fromJson(value));
        } catch (const std::exception& error) {
            fail(name, errorText(error));
        }
    }

    RuleFile file;

private:
    void keep(SiteRule rule) {
        const qsizetype place = places_.value(rule.siteId, file.rules.size());
        places_.insert(rule.siteId, place);
        if (place == file.rules.size()) return file.rules.append(std::move(rule));
        fail(file.rules[place].siteName.value_or(rule.siteId), u"被后面 siteId 相同的规则取代"_s);
        file.rules[place] = std::move(rule);
    }

    void fail(const QString& name, const QString& reason) { file.failures.append(name + u": "_s + reason); }

    QHash<QString, qsizetype> places_;
};

}  // namespace

RuleFile RuleFile::read(QByteArrayView bytes) {
    const Json json = decode(bytes);
    if (!json.is_structured()) throw FormatError(u"内容应是一条规则，或以规则为值的 JSON 对象。"_s);

    Reader reader;
    if (looksLikeRule(json)) {
        reader.add(u"规则"_s, json);
    } else {
        for (const auto& [key, value] : json.items()) reader.add(QString::fromStdString(key), value);
    }
    if (reader.file.rules.isEmpty()) throw FormatError(trim(u"没有可导入的规则。\n"_s + reader.file.failureText()));
    return std::move(reader.file);
}

QString RuleFile::failureText() const {
    QStringList lines = failures.mid(0, kFailuresShown);
    if (lines.size() < failures.size()) lines.append(u"……另有 %1 条"_s.arg(failures.size() - lines.size()));
    return lines.join(u'\n');
}

}  // namespace qoru
