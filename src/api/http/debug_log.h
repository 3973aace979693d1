#pragma once

#include <QList>
#include <QString>

namespace qoru {

struct LogContent {
    qint64 time = 0;  ///< Microseconds since the epoch.
    QString text;
    qint64 serial = 0;  ///< Its place among all the entries ever added, which clearing does not reset.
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

    /// The serial of the newest entry ever added: whatever is added later has a greater one.
    qint64 lastSerial() const { return serial_; }

    /// The errors still in the log that were added after the serial `after`, up to `upTo` included. So a
    /// run counts only its own errors, and none once the log has been emptied.
    qsizetype errorsBetween(qint64 after, qint64 upTo) const;

private:
    void add(QList<LogContent>& list, const QString& text);

    qint64 serial_ = 0;
};

DebugLog& debugLog();

}  // namespace qoru
