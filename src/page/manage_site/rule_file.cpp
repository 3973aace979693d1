#include "page/manage_site/rule_file.h"

#include <QHash>

#include <algorithm>

#include "utils/auto_decode.h"
#include "utils/charset.h"
#include "utils/gbk.h"
#include "utils/json.h"

namespace qoru {
namespace {

constexpr qsizetype kFailuresShown = 50;
constexpr qsizetype kSniffedBytes = 1024;

// SiteRule::fromJson makes an empty rule of any object, such as a server's error message.
bool looksLikeRule(const Json& value) {
    const auto isText = [&](const char* key) { return jsonMember(value, key).is_string(); };
    const auto isNumber = [&](const char* key) { return jsonMember(value, key).is_number(); };
    return std::ranges::any_of(std::array{"siteName", "siteId", "host"}, isText) ||
           std::ranges::any_of(std::array{"siteName", "siteId"}, isNumber);
}

struct Text {
    QString text;
    QString charset;  ///< Empty for UTF-8.
};

/// Editors save "Unicode" as UTF-16 with its mark, and older tools wrote GBK. Such a file is read as what it
/// is; UTF-8 with a flaw is not guessed at, so that no rule changes without a word.
std::optional<Text> inOtherCharset(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return Text{autoReadBytes(bytes), u"UTF-16"_s};
    const QByteArrayView rest = bytes.sliced(asciiPrefixLength(bytes));
    if (rest.isEmpty() || decodeUtf8(rest).errors == 0 || countGbkErrors(rest) > 0) return std::nullopt;
    return Text{decodeGBK(bytes), u"GBK"_s};
}

/// Why text that is no JSON was refused: JSON with a slip says where, anything else what it seems to be.
FormatError refusal(const QString& text, const QString& charset, const JsonSyntaxError& error) {
    const QString start = trim(text.first(std::min(text.size(), kSniffedBytes)));
    if (start.isEmpty()) return FormatError(u"内容为空"_s);
    if (start.startsWith(u'{') || start.startsWith(u'[')) {
        const QString readAs = charset.isEmpty() ? QString() : u"（按 %1 读取）"_s.arg(charset);
        return FormatError(u"JSON 有误或不完整%1:\n%2"_s.arg(readAs, errorText(error)));
    }
    return FormatError(u"内容不是 JSON 规则。只能导入明文规则，不支持加密的规则文件。"_s);
}

/// A bound of depth or memory met on the way is a reason of its own, and goes to the caller as it is.
Json decode(QByteArrayView bytes) {
    try {
        return jsonDecodeUtf8(bytes);
    } catch (const JsonSyntaxError& error) {
        const std::optional<Text> other = inOtherCharset(bytes);
        if (!other) throw refusal(decodeUtf8(bytes.first(std::min(bytes.size(), kSniffedBytes))).text, {}, error);
        try {
            return jsonDecode(other->text);
        } catch (const JsonSyntaxError& otherError) {
            throw refusal(other->text, other->charset, otherError);
        }
    }
}

QString listed(const QStringList& names) {
    return names.join(u"、"_s);
}

class Reader {
public:
    void add(const QString& key, const Json& value) {
        const QString name = jsonAs<QString>(jsonMember(value, "siteName")).value_or(key);
        try {
            if (!looksLikeRule(value)) throw TypeError(u"不是站点规则"_s);
            keep(SiteRule::fromJson(value), SiteRule::unreadMembers(value));
        } catch (const std::exception& error) {
            fail(name, errorText(error));
        }
    }

    RuleFile file;

private:
    void keep(SiteRule rule, const QStringList& unread) {
        if (unread.isEmpty()) {
            file.unread.remove(rule.siteId);
        } else {
            file.unread.insert(rule.siteId, unread);
        }
        const qsizetype place = places_.value(rule.siteId, file.rules.size());
        places_.insert(rule.siteId, place);
        if (place == file.rules.size()) return file.rules.append(std::move(rule));
        fail(file.rules[place].siteName.value_or(rule.siteId), u"被后面 siteId 相同的规则取代"_s);
        file.rules[place] = std::move(rule);
    }

    /// A name beyond its bound is refused for that, and shown only in part.
    void fail(const QString& name, const QString& reason) {
        constexpr qsizetype kShownName = 20;
        const QString shown = name.size() <= kShownName ? name : name.left(kShownName) + u'…';
        file.failures.append(shown + u": "_s + reason);
    }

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
    return shortList(failures);
}

QString RuleFile::unreadText(const QList<SiteRule>& kept) const {
    QStringList lines;
    for (const SiteRule& rule : kept) {
        const auto members = unread.constFind(rule.siteId);
        if (members == unread.cend()) continue;
        lines.append(u"%1: 类型不符，未导入 %2"_s.arg(rule.siteName.value_or(rule.siteId), listed(*members)));
    }
    return shortList(lines);
}

QString RuleFile::shortList(const QStringList& lines) {
    QStringList shown = lines.mid(0, kFailuresShown);
    if (shown.size() < lines.size()) shown.append(u"……另有 %1 条"_s.arg(lines.size() - shown.size()));
    return shown.join(u'\n');
}

}  // namespace qoru
