/*
 * Takes a picture string through parsing, a shared provider and a scene graph node. A new source
 * starts over in restart; other changes only schedule a polish, where updatePolish tells the
 * provider what this item wants. The provider's answers come back through followProvider, which
 * sets the frame to paint and the state that QML sees. The provider is kept while the item is
 * hidden and only its want is released, so showing the item again resumes with the same one.
 */
#include "net_image/picture_item.h"

#include <QQuickWindow>

#include "net_image/picture_node.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;

/// A picture that is shown is decoded again only when its item has stopped growing.
constexpr auto kResizingPause = 150ms;

std::optional<PhotoItem> tryParse(const QString& source) {
    try {
        return PhotoItem::parse(source);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

/// Lists keep delegates beyond their edges, which count as visible.
bool canBeSeen(const QQuickItem& item) {
    const QQuickWindow* const window = item.window();
    if (!item.isVisible() || !window || !window->isVisible() || window->visibility() == QWindow::Minimized)
        return false;

    // Starts from the part inside the window and cuts it down by each clipping ancestor. An item
    // at y = 900 in a window 800 high is empty at once; ancestors that do not clip cannot hide it.
    QRectF seen = item.mapRectToScene(item.boundingRect()) & QRectF({}, window->size());
    for (const QQuickItem* above = item.parentItem(); above && !seen.isEmpty(); above = above->parentItem()) {
        if (above->clip()) seen &= above->mapRectToScene(above->clipRect());
    }
    return !seen.isEmpty();
}

}  // namespace

PictureItem::PictureItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    resizing_.setSingleShot(true);
    resizing_.setInterval(kResizingPause);
    connect(&resizing_, &QTimer::timeout, this, &PictureItem::schedule);
    connect(this, &PictureItem::sourceChanged, this, &PictureItem::restart);
    // Neither a request nor a look change clears the picture on show; it stays until the provider
    // has another. A look change also repaints, as fit and radius matter to the node even when no
    // new decoding follows.
    connect(this, &PictureItem::requestChanged, this, &PictureItem::schedule);
    connect(this, &PictureItem::lookChanged, this, &PictureItem::schedule);
    connect(this, &PictureItem::lookChanged, this, &QQuickItem::update);
}

PictureItem::~PictureItem() {
    leaveProvider();
}

// An empty optional means that no hook was set, while a null pointer inside it means that the hook
// has been destroyed. The getter returns null for both, so the null that QML assigns after a
// destruction compares equal and leaves the second case in place.
void PictureItem::setDecrypt(PictureDecryptor* decrypt) {
    // QML also assigns null when the hook is destroyed, which must not read as "needs no hook".
    if (decrypt == this->decrypt()) return;
    decrypt_ = decrypt ? std::optional(QPointer(decrypt)) : std::nullopt;
    emit requestChanged();
}

void PictureItem::reload() {
    if (status() == Error) restart();
}

void PictureItem::restart() {
    leaveProvider();
    showPicture({});
    const QString& source = source_.isEmpty() ? emptyAsset_ : source_;
    photo_ = source.isEmpty() ? std::nullopt : tryParse(source);
    // A string that does not parse is an error, and no string at all is Null. The fields left out
    // fall back to their defaults, so `awaited` is false again for the new source.
    setState({.status = photo_ ? Loading : source.isEmpty() ? Null : Error});
    schedule();
}

void PictureItem::leaveProvider() {
    if (!provider_) return;
    // Disconnected first, so that nothing the release sets off can call back into this item. The
    // provider is shared and may outlive it.
    provider_->disconnect(this);
    provider_->release(this);
    provider_.reset();
}

/// Waiting for the polish lets bindings and layouts settle first, and is still in time for the frame.
void PictureItem::schedule() {
    // A request made while hidden is dropped here; itemChange schedules again when the item
    // becomes visible.
    if (photo_ && isVisible()) polish();
}

void PictureItem::updatePolish() {
    // An error holds until restart, otherwise every resize would try the failed picture again.
    if (!photo_ || !isVisible() || status() == Error) return;
    if (!provider_) {
        provider_ = NetworkPictureProvider::of(photo_->url);
        connect(provider_.get(), &NetworkPictureProvider::changed, this, &PictureItem::followProvider);
    }
    QoruCacheManager& manager = cacheManager_ == Covers ? QoruCacheManager::covers() : QoruCacheManager::standard();
    // Wants are in device pixels: an item of 100 × 150 at a ratio of 2 asks for 200 × 300.
    provider_->want(this, {*photo_, &manager, decrypt_}, {size() * window()->effectiveDevicePixelRatio(), fit_});
    // The provider may have the picture already. Taking it now, without waiting for a signal, gets
    // it into this frame and leaves `awaited` false.
    followProvider();
}

void PictureItem::followProvider() {
    if (!provider_) return;
    const DecodedPicture& picture = provider_->picture();
    showPicture(picture);
    const bool ready = !frame_.isNull();
    // A frame outranks an error, so a picture on show stays Ready if a later attempt fails. An
    // unset natural size is -1 × -1, which expandedTo raises to 0 × 0. Once true, `awaited` stays
    // so until the next restart.
    setState({
        .status = ready                ? Ready
                  : provider_->error() ? Error
                                       : Loading,
        .naturalSize = picture.naturalSize.expandedTo({0, 0}),
        .awaited = state_.awaited || !ready,
        .progress = ready ? std::nullopt : provider_->progress(),
    });
}

void PictureItem::setState(const State& state) {
    const bool changed = std::exchange(state_, state) != state;
    // Runs even when the state is equal, as the animation may have come or gone, and before the
    // signal, so that its handlers read an up-to-date onScreen.
    watchScreen();
    if (changed) emit stateChanged();
}

void PictureItem::showPicture(const DecodedPicture& picture) {
    // The key of a null image is 0, like the initial pictureKey_, so clearing an item that shows
    // nothing ends here.
    if (std::exchange(pictureKey_, picture.image.cacheKey()) == picture.image.cacheKey()) return;
    if (picture.animation.isEmpty()) {
        animation_.reset();
    } else if (animation_) {
        // The same animation at a new size carries on: the current frame stays until frameDue
        // brings the next, with no jump back to the first image.
        animation_->setPicture(picture);
        return;
    } else {
        animation_ = std::make_unique<PictureAnimation>(picture);
        connect(animation_.get(), &PictureAnimation::frameDue, this, &PictureItem::showFrame);
    }
    showFrame(picture.image);
}

void PictureItem::showFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

/// Whatever moves an item into or out of sight draws a frame, so looking once a frame is enough.
void PictureItem::watchScreen() {
    const bool needed = window() && (animation_ || downloading());
    if (!needed) {
        for (const auto& connection : std::exchange(screenWatch_, {})) disconnect(connection);
    } else if (screenWatch_.isEmpty()) {
        // A minimised window may draw no more frames, so its visibility needs a signal of its own.
        screenWatch_ = {
            connect(window(), &QQuickWindow::afterAnimating, this, &PictureItem::checkScreen),
            connect(window(), &QWindow::visibilityChanged, this, &PictureItem::checkScreen),
        };
    }
    checkScreen();
}

void PictureItem::checkScreen() {
    const bool seen = !screenWatch_.isEmpty() && canBeSeen(*this);
    if (animation_) animation_->setRunning(seen);
    if (std::exchange(onScreen_, seen) != seen) emit onScreenChanged();
}

void PictureItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    // The present picture is stretched to the new size at once, and each change restarts the
    // timer, so decoding waits for 150 ms of rest. Without a picture there is nothing to stretch,
    // and the new size is requested straight away.
    if (status() == Ready) {
        update();
        resizing_.start();
    } else {
        schedule();
    }
}

void PictureItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change != ItemVisibleHasChanged && change != ItemSceneChange && change != ItemDevicePixelRatioHasChanged)
        return;

    if (provider_ && (!isVisible() || !window())) provider_->release(this);
    watchScreen();
    schedule();
}

QSGNode* PictureItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    if (frame_.isNull() || size().isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    // The cast holds because the old node is what this method returned last time.
    auto* const node = oldNode ? static_cast<PictureNode*>(oldNode) : new PictureNode;
    node->show(*window(), frame_, state_.naturalSize, {size(), fit_}, radius_);
    return node;
}

}  // namespace qoru
