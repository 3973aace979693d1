/*
 * Builds the list of reading themes, tells which are in force and supplies small pictures for
 * them. Each change of the profile rebuilds the whole list, since the saved themes and the user's
 * own can change with it. Thumbnails are loaded in the pool and kept by picture name, apart from
 * the rows, so they survive a rebuild. When one arrives, the unchanged rows are given to the model
 * again to show it.
 */
#include "page/novel/settings/theme_rows.h"

#include <QPointer>

#include "database/profile.h"
#include "page/novel/view/background.h"
#include "utils/async.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// Twice a swatch, for dense screens.
constexpr QSize kThumbnailSize{128, 128};

std::vector<StyleItem> allThemes() {
    // Background first, then text, as 0xAARRGGBB. The text colour 0x4FFFFFFF is white with alpha
    // 79 of 255, about 31% opaque.
    std::vector<StyleItem> themes = {
        {0xFFF1F1F1, 0xFF373534},
        {0xFFF5EDE2, 0xFF373328},
        {0xFFF5DEB3, 0xFF373328},
        {0xFFE3F8E1, 0xFF485249},
        {0xFF999C99, 0xFF353535},
        {0xFF33383D, 0xFFC5C4C9},
        {0xFF010101, 0x4FFFFFFF},
        {0xFF000000, 0xFF7F7F7F},
        {0xFFD6DDD0, 0xFF101010, u"assets/bg/000.jpg"_s},
        {0xFFD3C8A2, 0xFF101010, u"assets/bg/001.jpg"_s},
        {0xFF85A798, 0xFF101010, u"assets/bg/002.jpg"_s},
        {0xFFD4C188, 0xFF000000, u"assets/bg/003.png"_s},
        {0xFFCED9EA, 0xFF102030, u"assets/bg/004.jpg"_s},
        {0xFF161B26, 0xFFC5C4C9, u"assets/bg/005.jpg"_s},
        {0xFFFEFEFE, 0xFF353535, u"assets/bg/006.jpg"_s},
        {0xFFB8D4BE, 0xFF010203, u"assets/bg/007.jpg"_s},
        {0xFFF0F0F0, 0xFF010203, u"assets/bg/008.png"_s},
    };
    for (const NovelTheme& saved : Profile::instance().novelThemes()) {
        // Both colours are dereferenced below; a missing picture or fit has a default instead.
        if (!saved.bgColor || !saved.textColor) continue;
        themes.push_back({.bgColor = QRgb(*saved.bgColor),
                          .textColor = QRgb(*saved.textColor),
                          .img = saved.img.value_or(QString()),
                          .fit = saved.fit.value_or(0)});
    }
    themes.push_back(customTheme());
    return themes;
}

/// Of all themes only the user's own has a name, and that one is in force whenever its picture is, or its lack of one.
bool isSelected(const StyleItem& theme) {
    const Profile& profile = Profile::instance();
    // Colours do not count for a theme with a picture, so it stays selected when the user changes
    // only the text colour.
    if (!theme.img.isEmpty()) return theme.img == profile.novelBackgroundImg();
    return (theme.bgColor == profile.novelBackgroundColor() && theme.textColor == profile.novelFontColor()) ||
           (!theme.name.isEmpty() && profile.novelBackgroundImg().isEmpty());
}

QString addressOf(const StyleItem& theme) {
    // Bundled and other local pictures have no scheme and give an empty address; they appear by
    // their thumbnail.
    return theme.img.contains(u"://") ? theme.img : QString();
}

}  // namespace

// The thumbnail role looks into thumbnails_ whenever a row is read, and gives a null image until
// the picture has been loaded. That map must stay declared before rows_, so that it exists first
// and is destroyed last.
ThemeRows::ThemeRows()
    : rows_({
          {"bgColor", [](const StyleItem& theme) { return QColor::fromRgba(theme.bgColor); }},
          {"textColor", [](const StyleItem& theme) { return QColor::fromRgba(theme.textColor); }},
          {"name", &StyleItem::name},
          {"selected", isSelected},
          {"thumbnail", [this](const StyleItem& theme) { return thumbnails_.value(theme.img); }},
          {"address", addressOf},
      }) {
    connect(&Profile::instance(), &Profile::changed, this, &ThemeRows::followProfile);
    // The signal reports later changes only, so the first list is filled here.
    followProfile();
}

void ThemeRows::choose(int row) {
    if (const StyleItem* const theme = rows_.at(row)) {
        Profile::instance().setNovelColor(theme->bgColor, theme->textColor, theme->img, theme->fit);
    }
}

void ThemeRows::followProfile() {
    rows_.update(allThemes());
    for (const StyleItem& theme : rows_.rows()) {
        if (!theme.img.isEmpty() && !thumbnails_.contains(theme.img)) detach(loadThumbnail(theme.img));
    }
}

// Takes the name by value, because the row it came from may be replaced while the load runs.
QCoro::Task<> ThemeRows::loadThumbnail(QString img) {
    // Marks the picture as taken on before the first wait, so two themes with the same picture
    // start one load. If loading fails, the null image stays and later profile changes do not try
    // again.
    thumbnails_.insert(img, QImage());
    const QPointer alive(this);
    const auto load = [img] {
        const QImage picture = loadBackgroundPicture(img, 0);
        // Expanding fills the square and lets the longer side stand over: 1000 x 500 becomes 256 x
        // 128.
        return picture.isNull()
                   ? picture
                   : picture.scaled(kThumbnailSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    };
    const QImage thumbnail = co_await runInPool(load);
    // The object may have gone during the load; its members must not be touched then.
    if (!alive) co_return;
    thumbnails_.insert(img, thumbnail);
    rows_.update(rows_.rows());
}

}  // namespace qoru
