#include "api/analyzer/parse_cache.h"

#include "api/analyzer/html/html_parser.h"
#include "api/analyzer/html/html_tree.h"
#include "utils/regexp.h"

namespace qoru {
namespace {

template <typename Parsed>
const Parsed& parsedOnce(std::vector<std::pair<QString, Parsed>>& known, const QString& text,
                         Parsed (*parse)(const QString&)) {
    for (const auto& [source, parsed] : known) {
        if (source == text) return parsed;
    }
    return known.emplace_back(text, parse(text)).second;
}

/// A text that is no JSON, even without trailing commas, is one text. A JSON text past the parse's
/// bounds is neither: the step fails, and with it the operation.
SharedJson parseJson(const QString& text) {
    auto json = jsonDecodeIfWellFormed(text);
    if (!json) json = jsonDecodeIfWellFormed(RegExp(uR"(,\s*(?=\]|\}))"_s).replaceAll(text, QString()));
    return std::make_shared<const Json>(json ? std::move(*json) : Json::array({text}));
}

}  // namespace

HtmlElement ParseCache::html(const QString& text) {
    const auto tree = std::make_shared<HtmlTree>(parsedOnce(pages_, text, parseHtml));
    return {tree, tree->root()};
}

SharedJson ParseCache::json(const QString& text) {
    return parsedOnce(documents_, text, parseJson);
}

}  // namespace qoru
