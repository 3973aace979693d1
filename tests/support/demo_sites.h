#pragma once

#include "model/site_rule.h"
#include "support/test_site.h"

namespace qoru::sample {

inline const QString kRuleFilePath = QStringLiteral("/rules.qrx");

/// All sample sites with their pictures, dressed for trying the program by hand: icons, a choice of
/// layouts, and a first tab "全部" of several pages. Serves their rule file too, and gives the rules.
/// Needs a QGuiApplication.
QList<SiteRule> addDemoSites(TestSite& site);

}  // namespace qoru::sample
