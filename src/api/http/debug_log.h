#pragma once

#include <QList>
#include <QString>

namespace qoru {

struct LogContent {
    qint64 time = 0;  ///< Microseconds since the epoch.
    QString text;
};

/// What goes wrong or is printed while a rule runs. It records only while the rule debugger holds it
/// open, and belongs to the UI thread.
class DebugLog {
public:
    bool open = false;
    QList<LogContent> logs;
    QList<LogContent> warns;
    QList<LogContent> errors;

    void addLog(const QString& text) { add(logs, text); }
    void addWarn(const QString& text) { add(warns, text); }
    void addError(const QString& text) { add(errors, text); }

    /// Empties the lists, whether the log is open or not.
    void clear();

    /// Puts the newest entry of each list first.
    void sort();

private:
    void add(QList<LogContent>& list, const QString& text) const;
};

DebugLog& debugLog();

}  // namespace qoru
