#pragma once

#include <QObject>

class QDBusVariant;

namespace qoru {

/// Whether the desktop prefers dark colours. Light until the desktop says otherwise.
class ColorScheme : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE(<QDBusVariant>)
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)

public:
    static ColorScheme& instance();

    /// Asks the desktop portal, without waiting for its answer, and follows its changes from then on.
    void followDesktop();

    bool isDark() const { return dark_; }
    void setDark(bool dark);

signals:
    void darkChanged();

private slots:
    void takePreference(const QDBusVariant& value);
    void takeSetting(const QString& group, const QString& key, const QDBusVariant& value);

private:
    ColorScheme() = default;

    bool dark_ = false;
};

}  // namespace qoru
