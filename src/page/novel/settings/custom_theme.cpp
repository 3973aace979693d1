/*
 * Keeps the user's own colours and picture under separate keys, so that they outlast a change of
 * the values in force. Each setter writes both places, while `customTheme` reads back the kept
 * ones, with the fit taken from the setting in force.
 */
#include "page/novel/settings/custom_theme.h"

#include "database/profile.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr auto kBackgroundColorKey = "novel_bgColor";
constexpr auto kFontColorKey = "novel_fontColor";
constexpr auto kPictureKey = "novel_bgImage";

// Colours are 0xAARRGGBB: opaque white here, and below it black with an alpha of 221 out of 255.
constexpr QRgb kUnsetBackgroundColor = 0xFFFFFFFF;
constexpr QRgb kUnsetFontColor = 0xDD000000;

}  // namespace

StyleItem customTheme() {
    const Profile& profile = Profile::instance();
    return {
        .bgColor = QRgb(profile.getValue<qint64>(kBackgroundColorKey).value_or(kUnsetBackgroundColor)),
        .textColor = QRgb(profile.getValue<qint64>(kFontColorKey).value_or(kUnsetFontColor)),
        .img = profile.getValue<QString>(kPictureKey).value_or(QString()),
        .name = u"自定义"_s,
        .fit = profile.getNovelBackgroundFit(),
    };
}

void setCustomBackgroundColor(const QColor& color) {
    // The kept copy goes first and without a notification, so whoever reacts to the next call
    // finds both in place. It is a qint64 because 0xFFFFFFFF does not fit a signed 32-bit int.
    Profile::instance().setValue(kBackgroundColorKey, qint64(color.rgba()), Profile::Notify::no);
    Profile::instance().setNovelBackgroundColor(color.rgba());
}

void setCustomFontColor(const QColor& color) {
    Profile::instance().setValue(kFontColorKey, qint64(color.rgba()), Profile::Notify::no);
    Profile::instance().setNovelFontColor(color.rgba());
}

void setCustomBackgroundImg(const QString& name) {
    Profile::instance().setValue(kPictureKey, name, Profile::Notify::no);
    Profile::instance().setNovelBackgroundImg(name);
}

}  // namespace qoru
