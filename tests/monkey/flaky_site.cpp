/*
 * Decides for each request to the demo sites whether and how it goes wrong, and counts the
 * outcomes. The constructor registers pick() with the test site; pick() seeds a generator from the
 * request and its repeat count, draws a mishap and adds to counts_, which tally() turns into text.
 * The order of the draws is part of the result: an added or moved draw changes what befalls
 * requests under the same seed.
 */
#include "flaky_site.h"

#include <random>

#include "support/demo_sites.h"
#include "utils/text.h"

namespace qoru::monkey {
namespace {

using namespace std::chrono_literals;

// An FNV-1a hash with the seed mixed into its start. The cast keeps bytes above 127 from being
// sign-extended where char is signed, which would change the result.
std::uint64_t fingerprint(std::uint64_t seed, const QByteArray& key, int nth) {
    constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t hash = 0xcbf29ce484222325 ^ seed;
    for (const char byte : key + '#' + QByteArray::number(nth)) hash = (hash ^ std::uint8_t(byte)) * kPrime;
    return hash;
}

/// A privileged port, where nothing listens.
const QString kDeadSite = u"http://127.0.0.1:1"_s;

// tally() indexes this by SiteMishap::Kind, so the order has to follow that enum.
constexpr std::array kNames = {"fine", "slow", "500", "cut off", "garbage", "reset", "redirect"};

}  // namespace

FlakySite::FlakySite(std::uint64_t seed, double faultRate)
    : seed_(seed), faultRate_(faultRate), rules_(sample::addDemoSites(site_)) {
    // The callback holds this, so the object must stay where it was built.
    site_.setMishaps([this](const SiteRequest& request) { return pick(request); });
}

SiteMishap FlakySite::pick(const SiteRequest& request) {
    const QByteArray key = request.method + ' ' + request.target + ' ' + request.body;
    std::mt19937_64 random(fingerprint(seed_, key, asked_[key]++));
    const auto chance = [&](double share) { return std::uniform_real_distribution(0.0, 1.0)(random) < share; };
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };

    SiteMishap mishap;
    if (chance(faultRate_)) {
        // Slow answers are the commonest trouble; each of the others comes about as often.
        static constexpr std::array kWeights = {0, 30, 14, 14, 14, 14, 14};
        // The drawn index is the kind itself, so the weights have to stand in the order of the
        // enum.
        mishap.kind = SiteMishap::Kind(std::discrete_distribution(kWeights.begin(), kWeights.end())(random));
    }
    switch (mishap.kind) {
    case SiteMishap::slow:
        // Now and then longer than anyone waits.
        mishap.delay = chance(0.1) ? std::chrono::milliseconds(between(10'000, 20'000))
                                   : std::chrono::milliseconds(between(300, 4000));
        break;
    case SiteMishap::garbage:
        mishap.bytes.resize(between(0, 6000));
        for (char& byte : mishap.bytes) byte = char(between(0, 255));
        break;
    case SiteMishap::redirect:
        // A port where nothing listens, a path where nothing is, and the same place again.
        switch (between(0, 2)) {
        case 0: mishap.location = kDeadSite + QString::fromUtf8(request.target); break;
        case 1: mishap.location = site_.url(u"/nowhere"_s); break;
        // If followed with the same method and body, this counts as asked once more and gets a new
        // draw, so it need not loop for good.
        default: mishap.location = site_.url(QString::fromUtf8(request.target)); break;
        }
        break;
    default: break;
    }
    ++counts_[mishap.kind];
    return mishap;
}

QString FlakySite::tally() const {
    QStringList parts;
    int total = 0;
    for (size_t kind = 0; kind < counts_.size(); ++kind) {
        total += counts_[kind];
        parts.append(u"%1 %2"_s.arg(counts_[kind]).arg(QString::fromLatin1(kNames[kind])));
    }
    return u"%1 requests: %2"_s.arg(total).arg(parts.join(u", "_s));
}

}  // namespace qoru::monkey
