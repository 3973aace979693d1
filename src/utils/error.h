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

/// The text of an Error, or of another exception in Chinese where the standard library's is of no use.
QString errorText(const std::exception& error);
QString errorText(const std::exception_ptr& error);

}  // namespace qoru
