/*
 * Sends one request through the program's own URL rule parser and answers with the status code and
 * the body as text.
 */
#include "api/http/analyze_url.h"
#include "operations.h"

namespace qoru::probe {
namespace {

QCoro::Task<Json> sendRequest(Json request) {
    // Without a rule in the request, an empty SiteRule is used.
    const HttpResponse response =
        co_await AnalyzeUrl::urlRuleParser(jsonMember(request, "request"), ruleArgument(request));
    Json answer = {{"status", response.statusCode}, {"body", response.text()}};
    co_return answer;
}

}  // namespace

void addNetworkOperations(Operations& operations) {
    operations[u"request"_s] = sendRequest;
}

}  // namespace qoru::probe
