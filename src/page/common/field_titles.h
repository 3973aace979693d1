#pragma once

#include <QString>

namespace qoru {

/// The title of an editable text. Its key is a field's name, or a sub-rule's name, a point and that,
/// as in "chapterRule.url". An unknown key is its own title.
QString fieldTitle(const QString& key);

}  // namespace qoru
