/*
 * Shares one picture among the viewers of a URL: a registry of weak pointers finds the living
 * provider, and a byte-bounded cache keeps decoded pictures beyond its life. A call to want()
 * records a wish and starts load() unless one is running; load() gets the bytes, passes downloaded
 * ones through the hook, has them decoded and emits changed(). Viewers may come and go whenever a
 * step is suspended, so wishes_ is read again after waiting. Registry, cache and members have no
 * locks: only the closures handed to the pools run on other threads.
 */
#include "net_image/network_picture_provider.h"

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>

#include "database/cache_data_item_manage.h"
#include "utils/async.h"
#include "utils/files.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {
namespace {

// 64 MiB, in the unit of the costs in keepDecoded(): a 1000×1000 picture of 4 bytes per pixel
// costs 4,000,000, so about 16 of them fit.
constexpr qsizetype kDecodedCacheBytes = 64 << 20;

/// Leaves the other cores to other work, and bounds the memory of half-decoded pictures.
constexpr int kDecodingLanes = 3;

// Weak, so that the registry does not keep a provider alive; its destructor takes the entry out.
QHash<QString, std::weak_ptr<NetworkPictureProvider>>& providers() {
    static QHash<QString, std::weak_ptr<NetworkPictureProvider>> byUrl;
    return byUrl;
}

QCache<QString, DecodedPicture>& decodedCache() {
    static QCache<QString, DecodedPicture> byUrl(kDecodedCacheBytes);
    return byUrl;
}

/// Apart from the common pool: the allocator keeps freed pixels for the thread that allocated them, so
/// each thread that has ever decoded holds on to several pictures' worth of memory.
struct Decoders : QThreadPool {
    Decoders() {
        setMaxThreadCount(kDecodingLanes);
        // Runs as the application object is destroyed, so that no decoding outlasts it.
        qAddPostRoutine([] { instance().waitForDone(); });
    }

    static Decoders& instance() {
        static Decoders decoders;
        return decoders;
    }
};

// The closure copies bytes and boxes, which share their data, so the caller's references need not
// outlive this call.
QCoro::Task<DecodedPicture> decodeOffThread(const QByteArray& bytes, const QList<PictureBox>& boxes) {
    const Completer<DecodedPicture> done;
    startIn(Decoders::instance(), [=] { done.completeWith([&] { return decodePicture(bytes, boxes); }); });
    return done.take();
}

void keepDecoded(const QString& url, const DecodedPicture& picture) {
    // An animation also holds its encoded bytes, so they count too. A picture that costs more than
    // the whole limit is deleted by insert() at once and stays uncached.
    const qsizetype cost =
        picture.image.sizeInBytes() + picture.animation.size() + url.size() * qsizetype(sizeof(QChar));
    decodedCache().insert(url, new DecodedPicture(picture), cost);
}

}  // namespace

std::shared_ptr<NetworkPictureProvider> NetworkPictureProvider::of(const QString& url) {
    auto provider = providers().value(url).lock();
    if (!provider) {
        // The constructor is private, out of reach of std::make_shared.
        provider.reset(new NetworkPictureProvider(url));
        providers().insert(url, provider);
    }
    return provider;
}

NetworkPictureProvider::NetworkPictureProvider(QString url) : url_(std::move(url)) {
    // The cached picture may be too small for the coming viewers; needsDecoding() finds that out.
    if (const DecodedPicture* cached = decodedCache().object(url_)) picture_ = *cached;
}

NetworkPictureProvider::~NetworkPictureProvider() {
    providers().remove(url_);
}

void NetworkPictureProvider::want(const QObject* viewer, PictureRequest request, PictureBox box) {
    // A known viewer keeps its place, so the front wish stays that of the earliest one. A running
    // load needs no second start, as its loop looks at the wishes again.
    const auto known = std::find_if(wishes_.begin(), wishes_.end(), [&](const Wish& w) { return w.viewer == viewer; });
    (known == wishes_.end() ? wishes_.emplace_back() : *known) = {viewer, std::move(request), box};
    if (!loading_ && needsDecoding()) detach(load());
}

void NetworkPictureProvider::release(const QObject* viewer) {
    std::erase_if(wishes_, [&](const Wish& wish) { return wish.viewer == viewer; });
}

QList<PictureBox> NetworkPictureProvider::boxes() const {
    QList<PictureBox> boxes;
    for (const Wish& wish : wishes_) boxes.append(wish.box);
    return boxes;
}

bool NetworkPictureProvider::needsDecoding() const {
    if (wishes_.empty()) return false;
    if (!picture_.naturalSize.isValid()) return true;
    // With only empty boxes this is 0×0, which a null image satisfies: knowing the natural size is
    // then enough. If viewers need 200×300 and the image is 100×150, it is decoded again.
    const QSize needed = sizeToDecode(picture_.naturalSize, boxes());
    return needed.width() > picture_.image.width() || needed.height() > picture_.image.height();
}

void NetworkPictureProvider::setProgress(std::optional<double> progress) {
    // Equal values are swallowed: repeated reports of -1 emit changed() once.
    if (std::exchange(progress_, progress) != progress) emit changed();
}

/// Each step may find that its viewers have left and do nothing; the loop then sees whether new ones came.
QCoro::Task<> NetworkPictureProvider::load() {
    // The last viewer may drop its pointer while this coroutine is suspended; the members must
    // last until it ends.
    const auto keepAlive = shared_from_this();
    loading_ = true;
    error_ = nullptr;
    try {
        while (needsDecoding()) {
            // Copied, as wishes_ may change during the waits below. There is a front wish, since
            // needsDecoding() is false without one.
            const PictureRequest request = wishes_.front().request;
            bool stale = false;
            // Bytes left from a smaller decoding are used again without another fetch.
            if (!bytes_) stale = co_await loadBytes(request);
            co_await decode();
            if (stale) {
                co_await download(request);
                co_await decode();
            }
        }
    } catch (const std::exception& error) {
        error_ = std::current_exception();
        // The next want() then fetches afresh. picture_ stays, so a failed refresh of a stale file
        // leaves the old picture beside the error.
        bytes_.reset();
        logLine(u"picture not loaded: "_s + errorText(error));
    }
    // sizeToDecode() never exceeds the natural size, so a picture of that size needs its bytes no
    // more. One decoded at 500×750 out of 1000×1500 keeps them.
    if (picture_.image.size() == picture_.naturalSize) bytes_.reset();
    // Cleared before the signal, so that a slot calling want() can start a new load.
    loading_ = false;
    emit changed();
}

/// True when the bytes come from a stale file, which is shown while it is fetched again.
QCoro::Task<bool> NetworkPictureProvider::loadBytes(PictureRequest request) {
    if (const auto id = CacheDataItem::bookPictureId(request.photo.url)) {
        const auto entry = co_await CacheDataItemManage::get(*id);
        const auto bytes = entry ? entry->bookPictureBytes() : std::nullopt;
        // A missing entry and one without picture bytes fail alike. Pictures of books, like inline
        // ones and assets below, skip the hook and are never stale.
        if (!bytes) throw FileError(u"书中没有这幅图片"_s);
        bytes_ = *bytes;
        co_return false;
    }
    if (request.photo.isInline() || request.photo.isAsset()) {
        const auto unpack = [photo = request.photo] {
            return photo.isInline() ? photo.inlineBytes() : readFile(photo.url);
        };
        bytes_ = co_await runInPool(unpack);
        co_return false;
    }
    const auto file = co_await request.cacheManager->cachedFile(url_);
    if (!file) {
        co_await download(request);
        co_return false;
    }
    // The file cache holds the bytes as downloaded, so the hook runs on each read from it.
    co_await decrypt(file->bytes);
    co_return file->stale;
}

QCoro::Task<> NetworkPictureProvider::download(PictureRequest request) {
    // If no new file comes, decode() then finds nothing to do instead of decoding the stale bytes
    // again.
    bytes_.reset();
    const QoruCacheManager::Observer observer{
        .isWanted = [this] { return !wishes_.empty(); },
        .onProgress =
            [this](qint64 received, std::optional<qint64> total) {
                // 512 of 2048 bytes give 0.25. A total that is absent, zero or below what was
                // received gives -1.
                setProgress(total && *total > 0 && *total >= received ? double(received) / double(*total) : -1);
            },
    };
    setProgress(-1);
    // Also clears the progress when a step throws; it lasts through the decryption.
    const auto ended = qScopeGuard([this] { setProgress(std::nullopt); });
    PhotoItem photo = request.photo;
    PictureDecryptor* const hook = request.decrypt.value_or(nullptr);
    // The photo's own user agent wins; the hook is asked only when there is none. This raw pointer
    // is not used after the wait, during which the hook may go.
    if (hook && !(photo.headers && photo.headers->value(u"user-agent"))) {
        const std::optional<QString> agent = co_await hook->userAgent();
        if (agent) {
            if (!photo.headers) photo.headers.emplace();
            photo.headers->set(u"User-Agent"_s, *agent);
        }
    }
    const auto file = co_await request.cacheManager->downloadFile(photo, observer);
    if (file) co_await decrypt(*file);
}

QCoro::Task<> NetworkPictureProvider::decrypt(QByteArray file) {
    if (wishes_.empty()) co_return;
    // A copy of the QPointer, which turns null if the hook is destroyed during the wait.
    if (const auto hook = wishes_.front().request.decrypt) {
        if (hook->isNull()) throw StateError(u"图片解密已停止"_s);
        file = co_await hook->data()->decrypt(url_, file);
        // bytes_ stays empty here, so load() tries again while there are viewers, and the check
        // above fails it if the hook is still the missing one.
        if (hook->isNull()) co_return;
    }
    bytes_ = file;
}

QCoro::Task<> NetworkPictureProvider::decode() {
    // Shared by all providers. Waiting here rather than in the pool's queue lets a picture whose
    // viewers have left give up its turn.
    static Lanes lanes(kDecodingLanes);
    if (!bytes_) co_return;
    const auto lane = co_await lanes.enter();
    if (wishes_.empty()) co_return;

    // Taken after the wait for a lane, to serve the latest boxes, and before the decoding, during
    // which wishes_ may empty.
    QoruCacheManager* const manager = wishes_.front().request.cacheManager;
    const QList<PictureBox> wanted = boxes();
    // Kept for later, as co_await is not allowed in a handler. PictureTooLargeError is no
    // FormatError: it goes on to load() and the file stays cached.
    std::exception_ptr undecodable;
    try {
        picture_ = co_await decodeOffThread(*bytes_, wanted);
    } catch (const FormatError&) {
        undecodable = std::current_exception();
    }
    if (undecodable) {
        // A site's error page must not stand in for the picture for 30 days.
        co_await manager->removeFile(url_);
        std::rethrow_exception(undecodable);
    }
    // A picture that was only measured has no pixels and is not cached.
    if (!picture_.image.isNull()) keepDecoded(url_, picture_);
    emit changed();
}

QCoro::Task<QSize> measurePicture(PictureRequest request) {
    const auto provider = NetworkPictureProvider::of(request.photo.url);
    const Completer<QSize> measured;
    const auto look = [&] {
        if (provider->picture().naturalSize.isValid()) measured.complete(provider->picture().naturalSize);
        if (provider->error()) measured.fail(provider->error());
    };
    // Declared after what the slot refers to, so it is destroyed first and ends the connection.
    const QObject viewer;
    const auto release = qScopeGuard([&] { provider->release(&viewer); });
    QObject::connect(provider.get(), &NetworkPictureProvider::changed, &viewer, look);
    provider->want(&viewer, std::move(request), {});
    // The size may be known already, in which case no signal need come.
    look();
    co_return co_await measured.take();
}

QCoro::Task<> clearPictureCaches() {
    // Living providers keep the picture they hold.
    decodedCache().clear();
    co_await QoruCacheManager::covers().emptyCache();
    co_await QoruCacheManager::standard().emptyCache();
}

}  // namespace qoru
