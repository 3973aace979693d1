#pragma once

#include <QCoro/QCoroTask>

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
    Q_PROPERTY(bool dims READ dims NOTIFY dimsChanged FINAL)

public:
    explicit ReaderSettingsController(Navigator& navigator);

    AdjustRows* measures() { return &measures_; }
    OptionRows* pageSwitches() { return &pageSwitches_; }
    ThemeRows* themes() { return &themes_; }

    /// Whether the sheet dims the page behind it: not while the font sheet, which leaves the page as it
    /// is, stands over it.
    bool dims() const { return dims_; }

    Q_INVOKABLE void chooseBackgroundColor();
    Q_INVOKABLE void chooseBackgroundPicture();
    /// The sheet closes, so that the whole picture can be judged.
    Q_INVOKABLE void chooseBackgroundFit();
    Q_INVOKABLE void chooseBackgroundFilter();
    Q_INVOKABLE void clearBackgroundPicture();
    Q_INVOKABLE void chooseFont();
    Q_INVOKABLE void chooseFontColor();
    Q_INVOKABLE void showMoreOptions();

signals:
    void dimsChanged();

private:
    QCoro::Task<> showFonts();
    void setDims(bool dims);

    bool dims_ = true;
    AdjustRows measures_;
    OptionRows pageSwitches_;
    ThemeRows themes_;
};

}  // namespace qoru
