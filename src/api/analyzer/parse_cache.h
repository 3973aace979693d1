#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "api/analyzer/rule_value.h"

namespace qoru {

/// The texts that the rules of one manager have parsed, so that none is parsed twice.
/// For one thread at a time.
class ParseCache {
public:
    /// The html element of the page. Each call gives a tree that nothing has been removed from.
    HtmlElement html(const QString& text);

    /// The decoded text, with trailing commas forgiven; a list of the text alone when it is no JSON.
    /// Throws LimitError for JSON too large or too deep to parse.
    SharedJson json(const QString& text);

private:
    std::vector<std::pair<QString, std::shared_ptr<const pugi::xml_document>>> pages_;
    std::vector<std::pair<QString, SharedJson>> documents_;
};

}  // namespace qoru
