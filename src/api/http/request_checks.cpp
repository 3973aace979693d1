/*
 * Rejects a request that must not reach the network, by its URL's scheme and by characters in its
 * header fields that would end a line.
 */
#include "api/http/request_checks.h"

#include <algorithm>

#include "utils/http_error.h"
#include "utils/text.h"

namespace qoru {
namespace {

bool breaksLine(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n' || c.isNull(); });
}

}  // namespace

void requireSendable(const QString& url, const HeaderFields& headers) {
    if (!url.startsWith("http://"_L1, Qt::CaseInsensitive) && !url.startsWith("https://"_L1, Qt::CaseInsensitive)) {
        throw HttpError(HttpError::Kind::client, u"只支持http和https地址: "_s + url);
    }
    for (const auto& [name, value] : headers) {
        if (breaksLine(name) || breaksLine(value)) {
            // The message names the field without its value, cut at a colon and with line breaks
            // turned into spaces.
            throw HttpError(HttpError::Kind::client, u"请求头不能包含换行: "_s + name.section(u':', 0, 0).simplified());
        }
    }
}

}  // namespace qoru
