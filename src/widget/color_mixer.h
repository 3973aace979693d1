#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qoru {

/// The state of a ColorPicker. It remembers the hue of a grey and the saturation of black, which a colour
/// does not, so that no handle jumps when another reaches its end.
class ColorMixer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    // Each runs from 0 to 1.
    Q_PROPERTY(double hue READ hue NOTIFY changed)
    Q_PROPERTY(double saturation READ saturation NOTIFY changed)
    Q_PROPERTY(double value READ value NOTIFY changed)
    Q_PROPERTY(double alpha READ alpha NOTIFY changed)
    /// The colour in RGB, HSV and HSL: four cells each, the model's name and its three numbers.
    Q_PROPERTY(QStringList readouts READ readouts NOTIFY changed)

public:
    using QObject::QObject;

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    double hue() const { return hue_; }
    double saturation() const { return saturation_; }
    double value() const { return color_.valueF(); }
    double alpha() const { return color_.alphaF(); }
    QStringList readouts() const;

    // The user's changes. Numbers beyond 0 and 1 count as those.
    Q_INVOKABLE void pick(const QColor& color);
    Q_INVOKABLE void pickHue(double hue) { mix(hue, saturation_, value(), alpha()); }
    Q_INVOKABLE void pickShade(double saturation, double value) { mix(hue_, saturation, value, alpha()); }
    Q_INVOKABLE void pickAlpha(double alpha) { mix(hue_, saturation_, value(), alpha); }

signals:
    void changed();
    void picked(QColor color);

private:
    void mix(double hue, double saturation, double value, double alpha);

    QColor color_ = Qt::black;
    double hue_ = 0;
    double saturation_ = 0;
};

}  // namespace qoru
