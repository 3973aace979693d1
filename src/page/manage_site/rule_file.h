#pragma once

#include <QStringList>

#include "model/site_rule.h"

namespace qoru {

/// As much as a download may bring; far above the largest collections of rules in use.
inline constexpr qint64 kMaxRuleFileBytes = 128 << 20;

/// What a rule file, a download or the clipboard holds. Reading one runs no script.
struct RuleFile {
    QList<SiteRule> rules;  ///< In the file's order, no two with the same `siteId`.
    QStringList failures;   ///< A line for each member that was left out: its name and the reason.

    /// Takes UTF-8 JSON: one rule, or an object or a list of rules. Throws FormatError when it
    /// holds no rule that can be read. Any thread may call it.
    static RuleFile read(QByteArrayView bytes);

    /// The first of the failures, one a line, short enough for a dialog.
    QString failureText() const;
};

}  // namespace qoru
