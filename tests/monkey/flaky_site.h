#pragma once

#include <array>
#include <cstdint>

#include "model/site_rule.h"
#include "support/test_site.h"

namespace qoru::monkey {

/// The demo sites on loopback, failing at random: some answers slow, some 500s, some cut off, some
/// garbage, some connection resets, some redirects to nowhere. The fate of a request follows from the
/// seed, its method, its target, its body and how often the same was asked before, not from timing.
class FlakySite {
public:
    FlakySite(std::uint64_t seed, double faultRate);

    const QList<SiteRule>& rules() const { return rules_; }
    QString url(const QString& path = {}) const { return site_.url(path); }
    bool isIdle() const { return site_.unanswered() == 0; }

    /// How many requests came, and what befell them.
    QString tally() const;

private:
    SiteMishap pick(const SiteRequest& request);

    std::uint64_t seed_;
    double faultRate_;
    TestSite site_;
    QList<SiteRule> rules_;
    QHash<QByteArray, int> asked_;
    std::array<int, SiteMishap::redirect + 1> counts_{};
};

}  // namespace qoru::monkey
