#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "model/area_tap.h"
#include "model/novel_theme.h"
#include "model/property.h"

namespace qoru {

/// All settings, as the one record of their collection. A field that a stored record lacks reads as
/// its default here. Colours are 32-bit ARGB.
struct AppDataUnique {
    qint64 dbVersion = 0;  ///< The schema version of the stored data.
    qint64 playerId = 0;
    bool mangaDarkMode = false;
    qint64 sourceType = 0;  ///< Index of SearchSiteRuleType.
    bool mangaEnableSearch = false;
    bool audioEnableSearch = false;
    bool videoEnableSearch = false;
    bool rssEnableSearch = false;
    qint64 searchFilter = 0;         ///< Index of SearchOption.
    qint64 searchDisplayType = 0;    ///< Index of DisplayType.
    qint64 favoriteDisplayType = 0;  ///< Index of DisplayType.
    QString favoriteDisplayGroup;    ///< JSON text of FavoriteGroupModel.
    qint64 favoriteOrder = 0;        ///< Index of OrderType.
    double novelFontSize = 18.0;
    double novelFontSpacing = 0.0;
    double novelHeight = 1.5;  ///< Line height as a multiple of the text size.
    double novelTopPadding = 5.0;
    double novelBottomPadding = 5.0;
    double novelLeftPadding = 5.0;  ///< Also the right margin.
    double novelParagraphPadding = 20.0;
    double novelTitleInterval = 5.0;
    double novelFooterHeight = 15.0;
    double novelTitleFontSize = 20.0;  ///< 0 or less means the text size plus 2.
    double novelTitleTop = 0.0;
    qint64 novelFooterDivider = 0;
    qint64 novelTitleCenter = 0;
    qint64 novelPageSwitch = 0;  ///< Scroll, slide, cover, curl, none, fade.
    qint64 novelIndentation = 2;
    qint64 novelBackgroundColor = 0xFFF5DEB3;
    qint64 novelFontColor = 0xFF000000;
    bool novelLongCopyMode = false;
    bool novelFontBold = false;
    bool novelShowSystemInfo = true;
    bool novelKeepOn = false;
    QString novelBackgroundImg;                        ///< A file in the background folder, or a shipped picture.
    QString novelFontFamily;                           ///< With a full stop in it, a file in the font folder.
    QString novelCustomConfig = QStringLiteral("{}");  ///< JSON object text; see Profile.
    std::optional<QString> novelVoices = QStringLiteral("{}");  ///< JSON object text with "locale" and "name".
    std::optional<double> novelTTSRate = 0.5;
    AreaTap novelAreaTap;
    QList<NovelTheme> novelThemes;
    bool mangaLandscape = false;
    qint64 mangaDirection = 0;  ///< Scrolling, left to right, right to left.
    bool mangaKeepOn = false;
    bool showMangaInfo = true;
    qint64 audioRepeatMode = 1;    ///< Random, all, one, none.
    qint64 novelConvTextType = 0;  ///< As fetched, simplified, traditional.
    QString httpProxy;
    qint64 httpConnectTimeOut = 15;  ///< Seconds.
    qint64 httpTimeOut = 15;         ///< Seconds.

    static qint64 recordId();
    bool operator==(const AppDataUnique&) const = default;
};

template <>
inline constexpr auto kProperties<AppDataUnique> = std::tuple{
    Property{"dbVersion", &AppDataUnique::dbVersion},
    Property{"playerId", &AppDataUnique::playerId},
    Property{"mangaDarkMode", &AppDataUnique::mangaDarkMode},
    Property{"sourceType", &AppDataUnique::sourceType},
    Property{"mangaEnableSearch", &AppDataUnique::mangaEnableSearch},
    Property{"audioEnableSearch", &AppDataUnique::audioEnableSearch},
    Property{"videoEnableSearch", &AppDataUnique::videoEnableSearch},
    Property{"rssEnableSearch", &AppDataUnique::rssEnableSearch},
    Property{"searchFilter", &AppDataUnique::searchFilter},
    Property{"searchDisplayType", &AppDataUnique::searchDisplayType},
    Property{"favoriteDisplayType", &AppDataUnique::favoriteDisplayType},
    Property{"favoriteDisplayGroup", &AppDataUnique::favoriteDisplayGroup},
    Property{"favoriteOrder", &AppDataUnique::favoriteOrder},
    Property{"novelFontSize", &AppDataUnique::novelFontSize},
    Property{"novelFontSpacing", &AppDataUnique::novelFontSpacing},
    Property{"novelHeight", &AppDataUnique::novelHeight},
    Property{"novelTopPadding", &AppDataUnique::novelTopPadding},
    Property{"novelBottomPadding", &AppDataUnique::novelBottomPadding},
    Property{"novelLeftPadding", &AppDataUnique::novelLeftPadding},
    Property{"novelParagraphPadding", &AppDataUnique::novelParagraphPadding},
    Property{"novelTitleInterval", &AppDataUnique::novelTitleInterval},
    Property{"novelFooterHeight", &AppDataUnique::novelFooterHeight},
    Property{"novelTitleFontSize", &AppDataUnique::novelTitleFontSize},
    Property{"novelTitleTop", &AppDataUnique::novelTitleTop},
    Property{"novelFooterDivider", &AppDataUnique::novelFooterDivider},
    Property{"novelTitleCenter", &AppDataUnique::novelTitleCenter},
    Property{"novelPageSwitch", &AppDataUnique::novelPageSwitch},
    Property{"novelIndentation", &AppDataUnique::novelIndentation},
    Property{"novelBackgroundColor", &AppDataUnique::novelBackgroundColor},
    Property{"novelFontColor", &AppDataUnique::novelFontColor},
    Property{"novelLongCopyMode", &AppDataUnique::novelLongCopyMode},
    Property{"novelFontBold", &AppDataUnique::novelFontBold},
    Property{"novelShowSystemInfo", &AppDataUnique::novelShowSystemInfo},
    Property{"novelKeepOn", &AppDataUnique::novelKeepOn},
    Property{"novelBackgroundImg", &AppDataUnique::novelBackgroundImg},
    Property{"novelFontFamily", &AppDataUnique::novelFontFamily},
    Property{"novelCustomConfig", &AppDataUnique::novelCustomConfig},
    Property{"novelVoices", &AppDataUnique::novelVoices},
    Property{"novelTTSRate", &AppDataUnique::novelTTSRate},
    Property{"novelAreaTap", &AppDataUnique::novelAreaTap},
    Property{"novelThemes", &AppDataUnique::novelThemes},
    Property{"mangaLandscape", &AppDataUnique::mangaLandscape},
    Property{"mangaDirection", &AppDataUnique::mangaDirection},
    Property{"mangaKeepOn", &AppDataUnique::mangaKeepOn},
    Property{"showMangaInfo", &AppDataUnique::showMangaInfo},
    Property{"audioRepeatMode", &AppDataUnique::audioRepeatMode},
    Property{"novelConvTextType", &AppDataUnique::novelConvTextType},
    Property{"httpProxy", &AppDataUnique::httpProxy},
    Property{"httpConnectTimeOut", &AppDataUnique::httpConnectTimeOut},
    Property{"httpTimeOut", &AppDataUnique::httpTimeOut},
};

}  // namespace qoru
