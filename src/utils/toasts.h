#pragma once

#include <QObject>

namespace qoru {

/// Carries the messages of Utils::toast to whoever shows them: the window's overlay, the probe, a test.
class Toasts : public QObject {
    Q_OBJECT

public:
    static Toasts& instance();

signals:
    void posted(const QString& message);

private:
    Toasts() = default;
};

}  // namespace qoru
