#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <memory>

#include "net_image/network_picture_provider.h"
#include "net_image/picture_animation.h"

namespace qoru {

/// Loads and draws the picture of a picture string; NetworkPicture adds placeholder, error view and
/// fading. It has no size of its own, and loads only while it is visible: hide it by its opacity.
class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source MEMBER source_ NOTIFY sourceChanged)
    /// The resource path of a picture of the program's own, shown while `source` is empty.
    Q_PROPERTY(QString emptyAsset MEMBER emptyAsset_ NOTIFY sourceChanged)
    Q_PROPERTY(qoru::PictureDecryptor* decrypt READ decrypt WRITE setDecrypt NOTIFY requestChanged)
    Q_PROPERTY(CacheManager cacheManager MEMBER cacheManager_ NOTIFY requestChanged)
    Q_PROPERTY(qoru::BoxFit::Value fit MEMBER fit_ NOTIFY lookChanged)
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY lookChanged)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    /// Known before the picture is ready, even while the item has no height; 0 × 0 until then.
    Q_PROPERTY(QSize naturalSize READ naturalSize NOTIFY stateChanged)
    /// False for a picture that was there in the item's first frame, and so needs no fading.
    Q_PROPERTY(bool awaited READ awaited NOTIFY stateChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY stateChanged)
    /// The fraction downloaded, or -1 when that is unknown.
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    /// Whether the user can see the item; kept up to date while it downloads or animates.
    Q_PROPERTY(bool onScreen READ onScreen NOTIFY onScreenChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    enum CacheManager { Standard, Covers };
    Q_ENUM(CacheManager)

    explicit PictureItem(QQuickItem* parent = nullptr);
    ~PictureItem() override;

    PictureDecryptor* decrypt() const { return decrypt_.value_or(nullptr); }
    void setDecrypt(PictureDecryptor* decrypt);

    Status status() const { return state_.status; }
    QSize naturalSize() const { return state_.naturalSize; }
    bool awaited() const { return state_.awaited; }
    bool downloading() const { return state_.progress.has_value(); }
    double progress() const { return state_.progress.value_or(-1); }
    bool onScreen() const { return onScreen_; }

    /// Tries again after an error.
    Q_INVOKABLE void reload();

signals:
    void sourceChanged();
    void requestChanged();
    void lookChanged();
    void stateChanged();
    void onScreenChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    struct State {
        Status status = Null;
        QSize naturalSize{0, 0};
        bool awaited = false;
        std::optional<double> progress;

        bool operator==(const State&) const = default;
    };

    void restart();
    void leaveProvider();
    void schedule();
    void followProvider();
    void setState(const State& state);
    void showPicture(const DecodedPicture& picture);
    void showFrame(const QImage& frame);
    void watchScreen();
    void checkScreen();

    QString source_;
    QString emptyAsset_;
    std::optional<QPointer<PictureDecryptor>> decrypt_;
    CacheManager cacheManager_ = Standard;
    BoxFit::Value fit_ = BoxFit::Cover;
    qreal radius_ = 0;

    std::optional<PhotoItem> photo_;
    std::shared_ptr<NetworkPictureProvider> provider_;
    State state_;
    qint64 pictureKey_ = 0;
    QImage frame_;
    std::unique_ptr<PictureAnimation> animation_;
    QTimer resizing_;
    QList<QMetaObject::Connection> screenWatch_;
    bool onScreen_ = false;
};

}  // namespace qoru
