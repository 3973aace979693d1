#pragma once

#include <QObject>

namespace qoru {

/// Carries the messages of Utils::toast to whoever shows them: the window's overlay, the probe, a test.
class Toasts : public QObject {
    Q_OBJECT

public:
    static Toasts& instance();

    /// How long a message stays in view, in milliseconds: the longer it is, the longer, up to a limit.
    Q_INVOKABLE static int showingTime(const QString& message);

signals:
    void posted(const QString& message);

private:
    Toasts() = default;
};

}  // namespace qoru
