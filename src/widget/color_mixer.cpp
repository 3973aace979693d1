/*
 * Keeps a hue and a saturation beside the colour. `setColor` takes a colour from outside, while
 * `pick` and `mix` take the user's and also emit `picked`.
 */
#include "widget/color_mixer.h"

#include <algorithm>

#include "utils/text.h"

namespace qoru {
namespace {

float fraction(double number) {
    return float(std::clamp(number, 0.0, 1.0));
}

QString percent(double part) {
    return u"%1%"_s.arg(qRound(part * 100));
}

}  // namespace

void ColorMixer::setColor(const QColor& color) {
    color_ = color;
    // Qt gives a grey the hue -1, so a grey set after blue still reads 240°.
    if (color.hsvHueF() >= 0) hue_ = color.hsvHueF();
    saturation_ = color.hsvSaturationF();
    emit changed();
}

QStringList ColorMixer::readouts() const {
    const QString degrees = u"%1°"_s.arg(qRound(hue_ * 360));
    const QStringList rgb{u"RGB"_s, QString::number(color_.red()), QString::number(color_.green()),
                          QString::number(color_.blue())};
    const QStringList hsv{u"HSV"_s, degrees, percent(saturation_), percent(value())};
    const QStringList hsl{u"HSL"_s, degrees, percent(color_.hslSaturationF()), percent(color_.lightnessF())};
    return rgb + hsv + hsl;
}

void ColorMixer::pick(const QColor& color) {
    setColor(color);
    emit picked(color_);
}

void ColorMixer::mix(double hue, double saturation, double value, double alpha) {
    // Kept from the arguments, not read back from `color_`: at value 0 that is black, which holds
    // neither.
    hue_ = fraction(hue);
    saturation_ = fraction(saturation);
    color_ = QColor::fromHsvF(fraction(hue), fraction(saturation), fraction(value), fraction(alpha)).toRgb();
    emit changed();
    emit picked(color_);
}

}  // namespace qoru
