#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "utils/json.h"

/// A parsed JSONPath query, in the terms of RFC 9535.
namespace qoru::json_path {

struct Segment;

struct Query {
    bool relative = false;  ///< It starts at "@", not at "$".
    std::vector<Segment> segments;
};

struct Expression {
    enum class Kind {
        literal,
        query,
        // On operands:
        anyOf,
        allOf,
        negation,
        equal,
        less,
        lessOrEqual,
        length,
        count,
        value,
        match,
        search,
    };

    Kind kind = Kind::literal;
    std::vector<Expression> operands;
    Json literal;
    Query query;
};

struct Name {
    std::string key;
};

struct Wildcard {};

struct Index {
    qint64 index = 0;
};

struct Slice {
    std::optional<qint64> start;
    std::optional<qint64> end;
    qint64 step = 1;
};

struct Filter {
    Expression condition;
};

using Selector = std::variant<Name, Wildcard, Index, Slice, Filter>;

struct Segment {
    bool descendant = false;
    std::vector<Selector> selectors;
};

/// Throws FormatError for a query that is malformed or not well-typed.
Query parse(const QString& path);

}  // namespace qoru::json_path
