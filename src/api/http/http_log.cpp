/*
 * Keeps the rule debugger's HTTP log in one object for the whole process and turns its lists into
 * text. Writers append to the lists directly, and the getters build their text anew at each call.
 */
#include "api/http/http_log.h"

#include "utils/json.h"

namespace qoru {
namespace {

QString indented(const HeaderFields& fields) {
    constexpr int kTabsPerLevel = 2;
    return QString::fromStdString(fields.toJson().dump(kTabsPerLevel, '\t'));
}

}  // namespace

// The right side is complete before it is assigned, so run + 1 still reads the old number, and the
// lists, not being named, become empty.
void HttpLog::clear(bool leaveOpen) {
    *this = {.open = leaveOpen, .run = run + 1};
}

QString HttpLog::getUrls() const {
    QStringList lines;
    for (const auto& [url, method] : urls) lines.append(url + u"  => "_s + method);
    return lines.join(u'\n');
}

QString HttpLog::getOriginalRequest() const {
    return requests.isEmpty() ? QString() : indented(requests.first());
}

QString HttpLog::getCurrentRequest() const {
    return requests.isEmpty() ? QString() : indented(requests.last());
}

QString HttpLog::getOriginalResponse() const {
    return responses.isEmpty() ? QString() : indented(responses.first());
}

QString HttpLog::getCurrentResponse() const {
    return responses.isEmpty() ? QString() : indented(responses.last());
}

HttpLog& httpLog() {
    static HttpLog log;
    return log;
}

}  // namespace qoru
