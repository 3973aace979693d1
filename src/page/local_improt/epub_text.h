#pragma once

#include <QString>

#include <functional>

namespace qoru {

/// The paragraphs of a piece of an EPUB chapter as a browser shows them, one a line: white space in text
/// collapses (except inside `pre`), and only block boundaries and `br` begin a new
/// line. A picture (`img`, or `image` in SVG) stands on a line of its own as `<img src="…">`, with the
/// address that `pictureOf` gives for the one written in the book; one that names no address is left out.
/// Each line of preformatted text is a preformatted line (utils/preformatted.h), its spaces as written.
///
/// No other line holds two white-space characters in a row, as the paragraph split would cut there.
/// Throws FormatError when the markup is too deep or too large to parse.
QString epubText(const QString& html, const std::function<QString(const QString& source)>& pictureOf);

}  // namespace qoru
