#pragma once

#include <QHash>
#include <QStringList>

#include "model/site_rule.h"

namespace qoru {

/// As much as a download may bring; far above the largest collections of rules in use.
inline constexpr qint64 kMaxRuleFileBytes = 128 << 20;

/// What a rule file, a download or the clipboard holds. Reading one runs no script.
struct RuleFile {
    QList<SiteRule> rules;  ///< In the file's order, no two with the same `siteId`.
    QStringList failures;   ///< A line for each member that was left out: its name and the reason.
    /// By `siteId`, for the rules above that were read without some of their members, as these were of the
    /// wrong kind: the places of those members (SiteRule::unreadMembers).
    QHash<QString, QStringList> unread;

    /// Takes JSON: one rule, or an object or a list of rules; in UTF-8, or in UTF-16 with its mark, or in GBK.
    /// Throws FormatError, which says why, when it holds no rule that can be read. Any thread may call it.
    static RuleFile read(QByteArrayView bytes);

    /// The first of the failures, one a line, short enough for a dialog.
    QString failureText() const;

    /// For those of `kept` that were read without some members: the rule's name and those members, one
    /// rule a line, short enough for a dialog. Empty when every one was read whole.
    QString unreadText(const QList<SiteRule>& kept) const;

private:
    static QString shortList(const QStringList& lines);
};

}  // namespace qoru
