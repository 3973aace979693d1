#pragma once

#include <QPointF>
#include <QTimer>

#include "page/common/reader_actions.h"
#include "page/common/script_decryptor.h"
#include "page/manga/nearby_pictures.h"
#include "platform/wake_lock.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The page "/manga": the pictures of the item "searchItem", decrypted by the rule "siteRule". The
/// reading position is the number of the picture in view, from 1.
class MangaController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::ReaderActions* reader READ reader CONSTANT)
    Q_PROPERTY(qoru::PictureDecryptor* decryptor READ decryptor CONSTANT)
    Q_PROPERTY(qoru::PictureStrip* strip READ strip CONSTANT)
    Q_PROPERTY(QAbstractListModel* nearby READ nearby CONSTANT)
    Q_PROPERTY(bool showsInfo READ showsInfo CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY positionChanged)
    /// The picture in view, from 0.
    Q_PROPERTY(int current READ current NOTIFY positionChanged)
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY layoutChanged)
    /// A window cannot be turned, so this says whether the strip is as wide as the window or a column.
    Q_PROPERTY(bool landscape READ landscape WRITE setLandscape NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal stripWidth READ stripWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool showMenu MEMBER showMenu_ NOTIFY showMenuChanged)
    /// How far the picture in view is enlarged, from 1, where it fits. With pages it is one picture's, and
    /// goes back to 1 with a turn; the strip keeps it for all its pictures, and widens with it.
    Q_PROPERTY(qreal zoom READ zoom NOTIFY zoomChanged)
    /// With pages, where the enlarged picture's top left corner stands in the view: never so far that an edge
    /// comes inside it.
    Q_PROPERTY(QPointF zoomOffset READ zoomOffset NOTIFY zoomChanged)

public:
    /// The values of the setting `mangaDirection`.
    enum Direction { Scroll, LeftToRight, RightToLeft };
    Q_ENUM(Direction)

    MangaController(Navigator& navigator, const RouteArguments& arguments);

    ReaderActions* reader() { return &reader_; }
    PictureDecryptor* decryptor() { return &decryptor_; }
    PictureStrip* strip() { return &strip_; }
    NearbyPictures* nearby() { return &nearby_; }
    bool showsInfo() const { return showsInfo_; }
    int count() const { return int(pictures_.size()); }
    int current() const { return current_; }

    static Direction direction();
    void setDirection(Direction direction);
    static bool landscape();
    void setLandscape(bool landscape);
    QSizeF viewSize() const { return viewSize_; }
    void setViewSize(QSizeF size);
    qreal stripWidth() const;

    Q_INVOKABLE void seek(int index);

    /// By a picture, or by a screenful of the strip; at a chapter's end, into the neighbouring chapter.
    Q_INVOKABLE void turn(bool forward);

    /// With pages that are not enlarged, a tap on an outer third of the view turns. Any other shows or hides
    /// the menu, once it is plain that no second tap makes it a double tap.
    Q_INVOKABLE void tap(qreal x);

    /// Enlarges the picture at this point of the view, or lets it fit again. Where a tap would turn the
    /// page, so does this: quick taps there turn a page each.
    Q_INVOKABLE void doubleTap(QPointF point);

    /// A turn of the wheel, in eighths of a degree, enlarges (away from the user) or shrinks the picture,
    /// keeping it still under `point`.
    Q_INVOKABLE void zoomByWheel(qreal angle, QPointF point);

    /// With pages, moves the enlarged picture with a drag.
    Q_INVOKABLE void panBy(QPointF distance);

    qreal zoom() const { return zoom_; }
    QPointF zoomOffset() const { return zoomOffset_; }

    /// A drag over the pages has ended this far to the right, at so many pixels a second.
    Q_INVOKABLE void swipe(qreal distance, qreal velocity);

    /// False for a key that is left to others.
    Q_INVOKABLE bool pressKey(int key, int modifiers);

    void onInit() override;
    QCoro::Task<> onClose() override;

signals:
    void positionChanged();
    void layoutChanged();
    void showMenuChanged();
    void zoomChanged();

    /// The page that is current now stood to the right (1) or to the left (-1).
    void turned(int side);

private:
    void setPictures(const QStringList& pictures);
    void follow();
    void layOut();
    void toggleMenu();
    void turnTowards(Qt::Edge edge);
    /// Keeps the picture still under `point`.
    void setZoom(qreal zoom, QPointF point);
    /// Whether a tap at `x` turns the page.
    bool turnsAt(qreal x) const;

    ChapterReader chapters_;
    ReaderActions reader_{*this, chapters_};
    ScriptDecryptor decryptor_;
    const QString host_;  ///< Of the rule, against which relative addresses of pictures are resolved.
    WakeLock wakeLock_;
    const bool showsInfo_;
    QStringList pictures_;
    PictureStrip strip_;
    NearbyPictures nearby_;
    QSizeF viewSize_{0, 0};
    int current_ = 0;
    bool showMenu_ = false;
    qreal zoom_ = 1;
    QPointF zoomOffset_;
    QTimer menuTap_;
};

}  // namespace qoru
