/*
 * Fills a rule's URL text in one pass from left to right and decodes the result when it is in
 * braces. Values that were filled in are not searched for placeholders again.
 */
#include "api/request_template.h"

#include <algorithm>

namespace qoru {

namespace {

bool isJsonSpec(const QString& text) {
    return text.startsWith(u'{') && text.endsWith(u'}');
}

QString jsonEscaped(const QString& text) {
    // Without the quotes that the encoder adds: a"b becomes a\"b.
    return jsonEncode(text).sliced(1).chopped(1);
}

// Tracks quotes and backslashes to know when it is inside a JSON string. Names must not be empty,
// or the text would never get shorter.
QString fill(QStringView text, const Placeholders& placeholders, bool isJson) {
    QString filled;
    bool inString = false;
    bool escaped = false;
    while (!text.isEmpty()) {
        const auto placeholder =
            std::ranges::find_if(placeholders, [&](const auto& entry) { return text.startsWith(entry.first); });
        if (placeholder != placeholders.end()) {
            filled += isJson && inString ? jsonEscaped(placeholder->second) : placeholder->second;
            text = text.sliced(placeholder->first.size());
            escaped = false;
            continue;
        }
        const QChar c = text.front();
        if (c == u'"' && !escaped) inString = !inString;
        escaped = c == u'\\' && !escaped;
        filled += c;
        text = text.sliced(1);
    }
    return filled;
}

}  // namespace

Json requestSpecOf(const QString& urlText, const Placeholders& placeholders, bool trimmed) {
    const auto tidy = [trimmed](const QString& text) { return trimmed ? trim(text) : text; };
    // Whether to escape is decided on the text before filling, whether to decode on the text after
    // it.
    const QString filled = tidy(fill(urlText, placeholders, isJsonSpec(tidy(urlText))));
    return isJsonSpec(filled) ? jsonDecode(filled) : Json(filled);
}

}  // namespace qoru
