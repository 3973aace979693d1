#pragma once

#include <QFont>
#include <QRectF>

namespace qoru {

class Profile;

/// The values of `novelPageSwitch`. A stored value may be none of them.
enum class PageSwitch : qint64 { scroll, slide, cover, curl, none, fade };

/// The settings that decide where a chapter's lines and pages break.
struct ReadSetting {
    /// What a page has above its text, and between the text and the window's edge beside the footer.
    static constexpr double kHeaderHeight = 18;
    static constexpr double kGapAboveFooter = 4;
    static constexpr double kGapBelowFooter = 10;

    double fontSize = 0;
    double fontSpacing = 0;
    double lineHeight = 0;  ///< A multiple of the font size.
    double topPadding = 0;
    double bottomPadding = 0;
    double footerHeight = 0;
    double leftPadding = 0;
    double paragraphPadding = 0;
    double titleInterval = 0;
    double titleTop = 0;
    double titleFontSize = 0;
    QString fontFamily;  ///< For a font file that has been loaded, the family in it.
    PageSwitch pageSwitch = PageSwitch::scroll;
    int indentation = 0;
    bool titleCenter = false;
    bool fontBold = false;
    qint64 convTextType = 0;
    int contentRefresh = 0;

    static ReadSetting fromProfile(const Profile& profile);

    /// Whether the profile has moved far enough from these values to lay the pages out again.
    bool didUpdate(const Profile& profile) const;

    double oneLineHeight() const { return fontSize * lineHeight; }
    double titleSize() const { return titleFontSize > 0 ? titleFontSize : fontSize + 2; }

    /// The part of a page of that size that lies between header, footer and margins.
    QRectF textArea(QSizeF viewSize) const;

    /// A page takes another line while less than this is used of it.
    double pageHeight(QSizeF viewSize) const;

    /// Each call makes a font of its own: one shared between threads would keep losing its glyphs.
    QFont bodyFont() const;
    QFont titleFont() const;

    bool operator==(const ReadSetting&) const = default;
};

}  // namespace qoru
