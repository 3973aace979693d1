#pragma once

#include <QStringList>

#include <functional>
#include <optional>

namespace qoru {

/// A line of a chapter that is shown as it was written: its spaces kept, without the paragraph indent, and
/// never cut into paragraphs. A book's preformatted text (HTML `pre`) is kept this way, one paragraph a line,
/// in the form "<pre>" + the line + "</pre>". The line inside is not escaped, so any text can stand there.
namespace Preformatted {

inline constexpr QStringView kStart = u"<pre>";
inline constexpr QStringView kEnd = u"</pre>";

QString line(QStringView text);

/// The line inside, when the paragraph is one: it is "<pre>…</pre>" from its first character to its last.
std::optional<QStringView> textOf(QStringView paragraph);

/// Cuts the text into paragraphs with `split`, but takes each preformatted line that stands on a line of its
/// own as one paragraph, whole. The white space around such a line ends the paragraphs beside it, as a line
/// break would. A text without one is cut exactly as `split` cuts it.
QStringList split(QStringView text, const std::function<QStringList(QStringView)>& split);

}  // namespace Preformatted
}  // namespace qoru
