#pragma once

#include <QString>

#include <pugixml.hpp>

#include <memory>

namespace qoru {

/// As in browsers, elements nested deeper than this become siblings, so walking a tree may recurse.
inline constexpr int kMaxHtmlDepth = 512;

/// Any text as an HTML5 document, which always has html, head and body. Any thread may call it.
/// Throws LimitError when a page takes far more time or memory than its size explains, and FormatError when
/// it breaks the parser.
std::shared_ptr<const pugi::xml_document> parseHtml(const QString& html);

}  // namespace qoru
