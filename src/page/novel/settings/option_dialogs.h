/*
 * Three page controllers stand behind the dialogs that the settings sheet opens: a colour picker,
 * the values of one setting, and a page of further switches and measures. The colour picker hands
 * each pick to a function given at construction; the other two expose row tables, through which
 * choices reach the profile. Every property is CONSTANT because the title, the start colour and
 * the table pointers stay the same while a dialog lives, and only the tables' contents change.
 */
#pragma once

#include <QColor>

#include "page/novel/settings/adjust_rows.h"
#include "page/novel/settings/option_rows.h"
#include "widget/page_controller.h"

// The dialogs of the settings sheet. Each stays open while its changes take effect behind it.

namespace qoru {

// Knows no setting itself, so one class serves both the background and the text colour.
class ColorDialogController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title MEMBER title_ CONSTANT)
    Q_PROPERTY(QColor startColor MEMBER startColor_ CONSTANT)

public:
    ColorDialogController(Navigator& navigator, QString title, QRgb start, std::function<void(const QColor&)> apply);

    // Neither closes the dialog nor touches startColor_, which remains the colour at opening.
    Q_INVOKABLE void pick(const QColor& color) const { apply_(color); }

private:
    QString title_;
    QColor startColor_;
    std::function<void(const QColor&)> apply_;
};

/// The values of one setting, with a check mark at the stored one.
class OptionDialogController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title MEMBER title_ CONSTANT)
    Q_PROPERTY(qoru::OptionRows* options READ options CONSTANT)

public:
    OptionDialogController(Navigator& navigator, QString title, std::vector<OptionRow> options);

    // Points to a member, so it is valid only as long as this controller.
    OptionRows* options() { return &options_; }

private:
    QString title_;
    OptionRows options_;
};

class MoreOptionsController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::OptionRows* textSwitches READ textSwitches CONSTANT)
    Q_PROPERTY(qoru::OptionRows* conversions READ conversions CONSTANT)
    Q_PROPERTY(qoru::OptionRows* screenSwitches READ screenSwitches CONSTANT)
    Q_PROPERTY(qoru::AdjustRows* titleMeasures READ titleMeasures CONSTANT)

public:
    explicit MoreOptionsController(Navigator& navigator);

    OptionRows* textSwitches() { return &textSwitches_; }
    OptionRows* conversions() { return &conversions_; }
    OptionRows* screenSwitches() { return &screenSwitches_; }
    AdjustRows* titleMeasures() { return &titleMeasures_; }

private:
    OptionRows textSwitches_;
    OptionRows conversions_;
    OptionRows screenSwitches_;
    AdjustRows titleMeasures_;
};

}  // namespace qoru
