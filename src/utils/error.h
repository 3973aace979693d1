#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace qoru {

/// The base of everything the program throws. Its text is fit to show to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()) {}
};

/// Input that is not well-formed: JSON, UTF-8, a selector, a pattern.
class FormatError : public Error {
    using Error::Error;
};

/// A well-formed value of the wrong kind, or a missing one.
class TypeError : public Error {
    using Error::Error;
};

/// A call that came before its service was started, or after it ended.
class StateError : public Error {
    using Error::Error;
};

/// A file that cannot be read or written; the text names it.
class FileError : public Error {
    using Error::Error;
};

/// The rule of an item is no longer stored, so nothing of the item can be fetched.
class MissingRuleError : public Error {
    using Error::Error;
};

/// A bound that keeps the program whole was met: a page too large to parse, a pattern that backtracks
/// without end, a script that runs too long or takes too much memory. Where other failures of a field rule
/// only empty the field, this one ends the operation, so that the reader learns why nothing came.
class LimitError : public Error {
    using Error::Error;
};

/// A LimitError whose text already names the rule and the step that met the bound.
class RuleLimitError : public LimitError {
    using LimitError::LimitError;
};

/// The text of an Error, or of another exception in Chinese where the standard library's is of no use.
QString errorText(const std::exception& error);
QString errorText(const std::exception_ptr& error);

}  // namespace qoru
