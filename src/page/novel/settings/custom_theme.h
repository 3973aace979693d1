#pragma once

#include <QColor>
#include <QString>

// The user's own colours and picture. They are kept beside the ones in force, so that they can be had
// back after a preset.

namespace qoru {

/// One look of the reader's page.
struct StyleItem {
    QRgb bgColor = 0;
    QRgb textColor = 0;
    QString img;  ///< In the form of the profile's `novelBackgroundImg`.
    QString name;
    qint64 fit = 0;
};

StyleItem customTheme();

/// These also put the value in force.
void setCustomBackgroundColor(const QColor& color);
void setCustomFontColor(const QColor& color);
void setCustomBackgroundImg(const QString& name);

}  // namespace qoru
