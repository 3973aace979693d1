#pragma once

#include "model/site_rule.h"
#include "support/sample_books.h"
#include "support/test_site.h"
#include "utils/charset.h"

// Small sites with the rules that read them. Each call adds its routes to a test site, in a folder of
// its own so that all fit on one, and gives the rule, whose site id is the same on every call.

namespace qoru::sample {

inline constexpr int kBooksPerPage = 10;
inline constexpr int kChaptersPerPage = 20;
inline constexpr int kPicturesPerChapter = 8;

/// What every byte of the comic site's pictures is XORed with.
inline constexpr char kScrambleKey = 0x5A;

/// Plain HTML read with CSS and XPath: a search, a discover tab for each genre with a filter "order",
/// detail pages, a chapter list of several pages and chapters of two pages each. Covers are links only.
/// It is under /novel in UTF-8, or under /gbk in GBK, which only a meta tag declares.
SiteRule addNovelSite(TestSite& site, Charset charset = Charset::utf8);

/// Novels from a JSON API under /api that only scripts can talk to: each request is a POST signed with
/// a token, which is fetched once and cached, and chapters come in Base64.
SiteRule addApiSite(TestSite& site);

/// Videos under /video. The episode list has several pages and two roads, "主线" and "备用", which swap
/// places on even pages. An episode answers with the bare address of its stream.
SiteRule addVideoSite(TestSite& site);

/// Web pages under /web. A chapter's content is its article, with a picture that addPictures serves.
SiteRule addWebPageSite(TestSite& site);

/// Comics under /comic, whose covers and pages come scrambled and need the rule's `coverDecryptJs`.
/// The pictures are links only, until addPictures serves them.
SiteRule addComicSite(TestSite& site);

/// Audio books under /audio. A script gives each track's address with the Referer that the site demands.
SiteRule addAudioSite(TestSite& site);

}  // namespace qoru::sample
