/*
 * Reduces a text or a list of texts to one length and throws when that exceeds the limit; a length
 * equal to the limit passes, and so does an absent field.
 */
#include "model/field_bounds.h"

#include <numeric>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

void requireLength(std::string_view field, qsizetype length, qsizetype limit) {
    if (length <= limit) return;
    throw FormatError(u"%1 过长(%2 个字符，最多 %3 个)"_s.arg(QLatin1StringView(field.data(), qsizetype(field.size())))
                          .arg(length)
                          .arg(limit));
}

}  // namespace

void requireFieldLength(std::string_view field, const std::optional<QString>& text, qsizetype limit) {
    if (text) requireLength(field, text->size(), limit);
}

void requireFieldLength(std::string_view field, const std::optional<QStringList>& texts, qsizetype limit) {
    if (!texts) return;
    const auto add = [](qsizetype sum, const QString& text) { return sum + text.size(); };
    // The sum counts: three tags of 2000 units make 6000 and fail a limit of 4096.
    requireLength(field, std::accumulate(texts->begin(), texts->end(), qsizetype(0), add), limit);
}

}  // namespace qoru
