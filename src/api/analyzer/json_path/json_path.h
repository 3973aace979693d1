#pragma once

#include "api/analyzer/json_path/json_path_syntax.h"

namespace qoru {

/// A JSONPath query of RFC 9535, whose dotted names may also hold "-".
class JsonPath {
public:
    /// Throws FormatError.
    explicit JsonPath(const QString& path) : query_(json_path::parse(path)) {}

    /// The matched values, which point into `document`. Throws Error when the matches multiply beyond reason.
    std::vector<const Json*> select(const Json& document) const;

private:
    json_path::Query query_;
};

}  // namespace qoru
