#pragma once

#include <QStringList>

#include <optional>
#include <string_view>

// How long one field of a record that comes from outside the program may be: a restored backup or an
// imported rule. Past it, the record is refused, naming the field. A list lays out such texts on the UI
// thread, where a single name of millions of characters would stall the window.

namespace qoru {

/// In UTF-16 units: what is shown on one line, such as a name, an author, a tag, a group, a chapter title
/// or a keyword.
inline constexpr qsizetype kMaxLineFieldLength = 4 * 1024;

/// Addresses, which may carry headers or query strings, and descriptions.
inline constexpr qsizetype kMaxLongFieldLength = 64 * 1024;

/// Throws FormatError, such as "name 过长(150000000 个字符，最多 4096 个)", when the text or all texts of
/// the list together are longer than `limit`.
void requireFieldLength(std::string_view field, const std::optional<QString>& text, qsizetype limit);
void requireFieldLength(std::string_view field, const std::optional<QStringList>& texts, qsizetype limit);

}  // namespace qoru
