/*
 * Takes the layout settings from the profile, tells when they have moved enough to matter, and
 * derives the geometry and fonts of a page from them. didUpdate reads the profile afresh and
 * compares some values with a tolerance and others exactly. textArea bounds the room for lines,
 * while pageHeight tells when a page is full.
 */
#include "page/novel/layout/read_setting.h"

#include <algorithm>
#include <tuple>

#include "database/profile.h"
#include "platform/fonts.h"

namespace qoru {
namespace {

constexpr double kSmallestStep = 0.1;
constexpr double kSmallestLineHeightStep = 0.05;
// In floating point 0.3 - 0.2 comes out just under 0.1; without this allowance a move of one whole
// step could go unnoticed.
constexpr double kRoundingError = 1e-9;

QFont makeFont(const QString& family, double size, bool bold, double spacing) {
    QFont font;
    font.setFamilies(family.isEmpty() ? QStringList{kDefaultFontFamily} : QStringList{family, kDefaultFontFamily});
    // A size that rounds to 0 or less becomes 1, as QFont needs a pixel size above zero.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setBold(bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    // Hinting across the line would tie the widths to one scale factor.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

auto exactValues(const ReadSetting& s) {
    // The tuple holds references, so both settings must outlive the comparison.
    return std::tie(s.fontFamily, s.pageSwitch, s.indentation, s.titleInterval, s.convTextType, s.titleCenter,
                    s.fontBold, s.titleTop, s.titleFontSize, s.contentRefresh);
}

}  // namespace

ReadSetting ReadSetting::fromProfile(const Profile& profile) {
    return {
        .fontSize = profile.novelFontSize(),
        .fontSpacing = profile.novelFontSpacing(),
        .lineHeight = profile.novelHeight(),
        .topPadding = profile.novelTopPadding(),
        .bottomPadding = profile.novelBottomPadding(),
        .footerHeight = profile.navelFooterHeight(),
        .leftPadding = profile.novelLeftPadding(),
        .paragraphPadding = profile.novelParagraphPadding(),
        .titleInterval = profile.novelTitleInterval(),
        .titleTop = profile.novelTitleTop(),
        .titleFontSize = profile.novelTitleFontSize(),
        .fontFamily = QFont::substitute(profile.novelFontFamily()),
        .pageSwitch = PageSwitch(profile.novelPageSwitch()),
        .indentation = int(profile.novelIndentation()),
        .titleCenter = profile.novelTitleCenter() == 1,
        .fontBold = profile.novelFontBold(),
        .convTextType = profile.novelConvTextType(),
        .contentRefresh = profile.novelContentRefresh(),
    };
}

bool ReadSetting::didUpdate(const Profile& profile) const {
    using S = ReadSetting;
    const ReadSetting now = fromProfile(profile);
    const auto moved = [&](double S::*value, double step = kSmallestStep) {
        return std::abs(this->*value - now.*value) >= step - kRoundingError;
    };
    const auto lengths = {&S::fontSize,      &S::fontSpacing,      &S::leftPadding, &S::topPadding,
                          &S::bottomPadding, &S::paragraphPadding, &S::footerHeight};
    return std::ranges::any_of(lengths, moved) || moved(&S::lineHeight, kSmallestLineHeightStep) ||
           exactValues(*this) != exactValues(now);
}

QRectF ReadSetting::textArea(QSizeF viewSize) const {
    const QMarginsF around(leftPadding, kHeaderHeight + topPadding, leftPadding,
                           kGapAboveFooter + footerHeight + kGapBelowFooter);
    const QRectF area = QRectF({}, viewSize) - around;
    // The paginator clamps its page height between 1 and this height, so it must be at least 1
    // even where the margins exceed the view.
    return {area.topLeft(), area.size().expandedTo({1, 1})};
}

// A view 800 high with paddings of 10, a footer of 20 and lines of 30 gives 800 - 40 - 60 = 700. A
// small view can make this negative; the paginator raises it to 1.
double ReadSetting::pageHeight(QSizeF viewSize) const {
    // One line's height stands for the header, and one stays in reserve for the last line.
    return viewSize.height() - topPadding - bottomPadding - footerHeight - 2 * oneLineHeight();
}

QFont ReadSetting::bodyFont() const {
    return makeFont(fontFamily, fontSize, fontBold, fontSpacing);
}

QFont ReadSetting::titleFont() const {
    return makeFont(fontFamily, titleSize(), true, fontSpacing);
}

}  // namespace qoru
