#pragma once

#include "support/test_site.h"

namespace qoru::sample {

/// Serves the pictures that the sample sites link to, painted on request: the books' covers, the comic
/// site's scrambled covers and pages, and /icons/<character>.png. Needs a QGuiApplication for their lettering.
void addPictures(TestSite& site);

}  // namespace qoru::sample
