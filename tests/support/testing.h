#pragma once

#include <QObject>
#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "support/waiting.h"
#include "utils/error.h"
#include "utils/text.h"

// What every test includes.

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const QString& text);
QT_END_NAMESPACE

namespace qoru {

/// Runs the tests that the command line picks, each in a TemporaryHome of its own. A test fails when work
/// that it started is still under way after it, once its objects are gone; it waits for that work first.
int runTests(int argc, char** argv);

/// For a test of what the program's end does to work under way: the work under way now may outlive the test.
void letWorkOutliveTheTest();

/// The toasts shown while it lives.
class ToastSpy : public QObject {
public:
    ToastSpy();

    QStringList messages;
};

/// The text of what `action` throws; empty when it does not throw.
QString thrownText(const std::function<void()>& action);

}  // namespace qoru
