/*
 * Rewrites XHTML as HTML in one pass. A view of the unread part shrinks from the front as helpers
 * take off what they read, and the main loop picks the helper by the next characters. What is kept
 * goes out in source order, so an anchor's offset is the output's length when its tag is met.
 */
#include "page/local_improt/epub_markup.h"

#include <algorithm>

#include "utils/text.h"

namespace qoru {
namespace {

constexpr QStringView kTextStart = u"<![CDATA[";
constexpr QStringView kTextEnd = u"]]>";

bool isAnyOf(QStringView name, std::initializer_list<QStringView> names) {
    return std::ranges::any_of(names, [&](QStringView one) { return name.compare(one, Qt::CaseInsensitive) == 0; });
}

/// Takes what comes before `mark` off the front, and the mark with it; everything when there is none.
QStringView takeUntil(QStringView& rest, QStringView mark) {
    const qsizetype at = rest.indexOf(mark, 0, Qt::CaseInsensitive);
    const QStringView taken = at < 0 ? rest : rest.first(at);
    // Without a match this offset lies past the end, where mid() gives an empty view but sliced()
    // may not be called.
    rest = rest.mid(taken.size() + mark.size());
    return taken;
}

template <typename Test>
QStringView takeWhile(QStringView& rest, Test test) {
    const QStringView taken(rest.begin(), std::find_if_not(rest.begin(), rest.end(), test));
    rest = rest.sliced(taken.size());
    return taken;
}

QStringView takeWord(QStringView& rest) {
    return takeWhile(rest, [](QChar c) { return !c.isSpace() && c != u'=' && c != u'/' && c != u'>'; });
}

/// The value of the attribute whose name was just taken.
QStringView takeValue(QStringView& rest) {
    takeWhile(rest, isWhiteSpace);
    if (!rest.startsWith(u'=')) return {};
    rest = rest.sliced(1);
    takeWhile(rest, isWhiteSpace);
    if (!rest.startsWith(u'"') && !rest.startsWith(u'\'')) return takeWord(rest);
    const QStringView quote = rest.first(1);
    rest = rest.sliced(1);
    return takeUntil(rest, quote);
}

// An internal subset has `>` signs of its own: in `<!DOCTYPE a [<!ENTITY b "c">]>`, stopping at
// the first would leave `]>` as text.
void takeDeclaration(QStringView& rest) {
    takeWhile(rest, [](QChar c) { return c != u'[' && c != u'>'; });
    if (rest.startsWith(u'[')) takeUntil(rest, u"]");
    takeUntil(rest, u">");
}

void takeStartTag(QStringView& rest, EpubMarkup& markup) {
    const QStringView start = rest;
    rest = rest.sliced(1);
    const QStringView name = takeWord(rest);
    while (!rest.isEmpty() && !rest.startsWith(u'>')) {
        const QStringView attribute = takeWord(rest);
        if (attribute.isEmpty()) {
            // The word is empty at a space, `/` or `=`; stepping over that character keeps the
            // loop moving.
            rest = rest.sliced(1);
            continue;
        }
        const QString value = takeValue(rest).toString();
        const bool isAnchor = attribute == u"id" || (attribute == u"name" && isAnyOf(name, {u"a"}));
        // Runs before the tag is appended: after `<p>ab`, the id in `<b id="x">` maps to 5, the
        // place of its `<`. The first of duplicate ids wins.
        if (isAnchor && !markup.anchors.contains(value)) markup.anchors.insert(value, markup.html.size());
    }
    const QStringView tag = start.chopped(rest.size());
    rest = rest.mid(1);

    // HTML knows no <title/>: it would take the rest of the document for the title.
    if (!isAnyOf(name, {u"title", u"script", u"style", u"iframe", u"textarea"})) {
        // A `>` within a quoted value is escaped, so that the one added here is the tag's only
        // one.
        markup.html += tag.toString().replace(u'>', u"&gt;"_s) + u'>';
    } else if (!tag.endsWith(u'/')) {
        takeUntil(rest, QString(u"</"_s + name.toString()));
        takeUntil(rest, u">");
    }
}

}  // namespace

EpubMarkup EpubMarkup::of(QStringView document) {
    EpubMarkup markup;
    for (QStringView rest = document; !rest.isEmpty();) {
        if (!rest.startsWith(u'<')) {
            markup.html += takeWhile(rest, [](QChar c) { return c != u'<'; });
        } else if (rest.startsWith(u"<!--")) {
            takeUntil(rest, u"-->");
        } else if (rest.startsWith(kTextStart)) {
            markup.html += takeUntil(rest, kTextEnd).sliced(kTextStart.size()).toString().toHtmlEscaped();
        } else if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
            takeDeclaration(rest);
        } else if (rest.size() > 1 && rest[1].isLetter() && rest[1].unicode() < 0x80) {
            takeStartTag(rest, markup);
        } else {
            // End tags come this way too: for `</p>` the `<` is copied here, and `/p>` as text on
            // the next round.
            markup.html += u'<';
            rest = rest.sliced(1);
        }
    }
    return markup;
}

}  // namespace qoru
