#pragma once

#include <QString>

#include <string>
#include <variant>
#include <vector>

#include "api/analyzer/html/html_tree.h"

/// A parsed selector. Names and values are UTF-8, as in the tree.
namespace qoru::css {

struct Link;

/// A selector's compounds in the order of matching, which starts at the candidate element.
using Chain = std::vector<Link>;
using SelectorList = std::vector<Chain>;

struct TypeTest {
    std::string name;
};

struct AttributeTest {
    enum class Operator { exists, equals, word, dashPrefix, prefix, suffix, substring };

    std::string name;
    Operator op = Operator::exists;
    std::string value;
    bool ignoreCase = false;
};

/// The position is `step * n + offset` for some n from 0 up.
struct PositionTest {
    HtmlTree::Counting counting;
    qint64 step = 0;
    qint64 offset = 1;
};

struct TextTest {
    QString part;
};

struct LanguageTest {
    std::string language;
};

/// `never` stands for all that only a live page has: hovering, focus, pseudo-elements.
enum class StateTest { never, root, empty };

/// :is, :not and :has.
struct ListTest {
    SelectorList selectors;
    bool negated = false;
};

using Test = std::variant<TypeTest, AttributeTest, PositionTest, TextTest, LanguageTest, StateTest, ListTest>;

/// Where a link's element is sought, seen from the element of the link before.
enum class Relation { self, parent, ancestor, previous, anyPrevious, child, descendant, next, anyNext };

struct Link {
    Relation relation = Relation::self;
    std::vector<Test> tests;
};

/// Throws FormatError.
SelectorList parse(const QString& selector);

}  // namespace qoru::css
