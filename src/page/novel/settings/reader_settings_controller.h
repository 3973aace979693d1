#pragma once

#include "page/novel/settings/adjust_rows.h"
#include "page/novel/settings/option_rows.h"
#include "page/novel/settings/theme_rows.h"
#include "widget/page_controller.h"

namespace qoru {

/// The novel reader's settings sheet. Every control writes to the profile at once, and the reader follows that.
class ReaderSettingsController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::AdjustRows* measures READ measures CONSTANT)
    Q_PROPERTY(qoru::OptionRows* pageSwitches READ pageSwitches CONSTANT)
    Q_PROPERTY(qoru::ThemeRows* themes READ themes CONSTANT)

public:
    explicit ReaderSettingsController(Navigator& navigator);

    AdjustRows* measures() { return &measures_; }
    OptionRows* pageSwitches() { return &pageSwitches_; }
    ThemeRows* themes() { return &themes_; }

    Q_INVOKABLE void chooseBackgroundColor();
    Q_INVOKABLE void chooseBackgroundPicture();
    /// The sheet closes, so that the whole picture can be judged.
    Q_INVOKABLE void chooseBackgroundFit();
    Q_INVOKABLE void chooseBackgroundFilter();
    Q_INVOKABLE void clearBackgroundPicture();
    Q_INVOKABLE void chooseFont();
    Q_INVOKABLE void chooseFontColor();
    Q_INVOKABLE void showMoreOptions();

private:
    AdjustRows measures_;
    OptionRows pageSwitches_;
    ThemeRows themes_;
};

}  // namespace qoru
