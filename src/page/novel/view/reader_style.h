/*
 * Offers the profile's reading style to QML as properties. The getters hold no copies but read the
 * profile at each call, so the changed() signal is enough to bring bindings up to date. The
 * picture is the exception: it is loaded asynchronously, kept here and announced by a signal of
 * its own.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QtQml/qqmlregistration.h>

#include "database/profile.h"
#include "page/novel/layout/read_setting.h"

namespace qoru {

/// The colours, background and measures of the reader's views, as the profile has them.
class ReaderStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
    Q_PROPERTY(QImage backgroundPicture MEMBER picture_ NOTIFY pictureChanged)
    Q_PROPERTY(int backgroundFit READ backgroundFit NOTIFY changed)
    Q_PROPERTY(double sidePadding READ sidePadding NOTIFY changed)
    Q_PROPERTY(double topPadding READ topPadding NOTIFY changed)
    Q_PROPERTY(double footerHeight READ footerHeight NOTIFY changed)
    Q_PROPERTY(bool footerDivider READ footerDivider NOTIFY changed)
    Q_PROPERTY(bool showSystemInfo READ showSystemInfo NOTIFY changed)
    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(double gapAboveFooter READ gapAboveFooter CONSTANT)
    Q_PROPERTY(double gapBelowFooter READ gapBelowFooter CONSTANT)
    /// The bars and sheets look the same whatever the page's colours.
    Q_PROPERTY(QColor barColor READ barColor CONSTANT)
    Q_PROPERTY(QColor barTextColor READ barTextColor CONSTANT)
    Q_PROPERTY(QColor barAccentColor READ barAccentColor CONSTANT)

public:
    explicit ReaderStyle(QObject* parent = nullptr);

    // The number carries its alpha, which fromRgba() keeps; the plain QColor constructor for a
    // QRgb would drop it.
    static QColor textColor() { return QColor::fromRgba(Profile::instance().novelFontColor()); }
    static QColor backgroundColor() { return QColor::fromRgba(Profile::instance().novelBackgroundColor()); }
    // Handed over as a plain int, so QML has to compare it with the numbers of the profile's enum.
    static int backgroundFit() { return int(Profile::instance().getNovelBackgroundFit()); }
    static double sidePadding() { return Profile::instance().novelLeftPadding(); }
    static double topPadding() { return Profile::instance().novelTopPadding(); }
    static double footerHeight() { return Profile::instance().navelFooterHeight(); }
    // The profile stores a number here, and only 1 turns the divider on.
    static bool footerDivider() { return Profile::instance().novelFooterDivider() == 1; }
    static bool showSystemInfo() { return Profile::instance().novelShowSystemInfo(); }
    // Fixed measures from the layout's own settings, so that the views and the page layout share
    // one source.
    static double headerHeight() { return ReadSetting::kHeaderHeight; }
    static double gapAboveFooter() { return ReadSetting::kGapAboveFooter; }
    static double gapBelowFooter() { return ReadSetting::kGapBelowFooter; }
    static QColor barColor() { return {0x2A, 0x2A, 0x2A}; }
    static QColor barTextColor() { return {0xA3, 0xA3, 0xA3}; }
    static QColor barAccentColor() { return {0xBF, 0xC2, 0xFF}; }

signals:
    // Emitted on every change of the profile, whichever value it was, so all bindings to it are
    // evaluated again.
    void changed();
    void pictureChanged();

private:
    QCoro::Task<> updatePicture();

    // What was last asked for, which can be ahead of `picture_` while a load is running.
    std::pair<QString, qint64> pictureAndFilter_;
    // Keeps the former picture until the next one has been loaded.
    QImage picture_;
};

}  // namespace qoru
