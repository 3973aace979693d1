#pragma once

#include "api/http/analyze_url.h"
#include "support/network.h"
#include "support/test_site.h"
#include "support/testing.h"

namespace qoru {

/// A running network, and a rule for a site that answers every path with "ok".
class HttpFixture : public testing::Test {
protected:
    HttpFixture() {
        startNetwork();
        site.route(u"/*"_s, SiteReply::html(u"ok"_s));
        rule.host = site.url();
    }

    HttpResponse request(const Json& spec) { return await(AnalyzeUrl::urlRuleParser(spec, rule)); }
    const SiteRequest& received() const { return site.requests().last(); }

    TestSite site;
    SiteRule rule;
};

}  // namespace qoru
