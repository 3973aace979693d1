#pragma once

#include <QString>

namespace qoru::monkey {

/// The line from the program under test to the supervisor, one message a line, safe from any thread.
/// The supervisor keeps the last events, and tells the story when something fails.
namespace report {

/// Where the lines go; until then they go nowhere.
void open(int fd);

/// That the UI thread still answers.
void beat();

/// That the UI thread is about to be still for a while, as it shuts down, until the next beat.
void rest();

/// An input, just before it is sent.
void event(qint64 number, const QString& text);

/// What happened meanwhile: another page, a toast.
void note(const QString& text);

/// A fault: the kind in one word, and what it was.
void fail(const QString& kind, const QString& text);

/// Printed by the supervisor as it is.
void info(const QString& text);

/// How many times `fail` was called.
int failures();

}  // namespace report

}  // namespace qoru::monkey
