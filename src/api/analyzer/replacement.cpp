/*
 * Splits a specification into a pattern and a replacement, then rewrites the matches in a text,
 * resolving group references afresh for each match.
 */
#include "api/analyzer/replacement.h"

#include "utils/error.h"
#include "utils/regexp.h"
#include "utils/text.h"

namespace qoru {
namespace {

QString withGroups(const QString& replacement, const RegExpMatch& match) {
    if (!replacement.contains(u'$')) return replacement;
    static const RegExp reference(uR"(\$\d+)"_s);
    return reference.replaceAll(replacement, [&](const RegExpMatch& found) {
        bool isNumber = false;
        // The digits are taken greedily, so "$12" means group 12. A number past the range of int
        // fails like an absent group.
        const int number = found.text().sliced(1).toInt(&isNumber);
        const auto group = isNumber ? match.group(number) : std::nullopt;
        if (!group) throw Error(u"分组 %1 没有匹配内容"_s.arg(found.text()));
        return *group;
    });
}

}  // namespace

QString replaceSmart(const QString& text, const QString& specification, QStringView separator) {
    if (specification.isEmpty()) return text;
    const QStringList pieces = specification.split(separator.toString());
    const RegExp pattern(pieces.first());
    const auto replacer = [&](const RegExpMatch& match) { return withGroups(pieces.value(1), match); };
    // With "a##b" the text "aa" becomes "bb"; with "a##b##" it becomes "ba", since a third piece
    // counts even when empty.
    return pieces.size() > 2 ? pattern.replaceFirst(text, replacer) : pattern.replaceAll(text, replacer);
}

}  // namespace qoru
