#pragma once

#include <QString>

// What was settled when the program was built.

namespace qoru::config {

extern const QString kVersion;

/// Named in the about page's legal line.
extern const QString kMaker;

/// The about page's links; empty when unset.
extern const QString kFeedbackUrl;
extern const QString kRulesUrl;

}  // namespace qoru::config
