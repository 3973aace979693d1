/*
 * Reloads the background picture when the profile changes, but only if the picture or its filter
 * is another one.
 */
#include "page/novel/view/reader_style.h"

#include <QPointer>

#include "page/novel/view/background.h"
#include "utils/async.h"

namespace qoru {

ReaderStyle::ReaderStyle(QObject* parent) : QObject(parent) {
    connect(&Profile::instance(), &Profile::changed, this, [this] {
        emit changed();
        detach(updatePicture());
    });
    detach(updatePicture());
}

QCoro::Task<> ReaderStyle::updatePicture() {
    const Profile& profile = Profile::instance();
    const std::pair wanted(profile.novelBackgroundImg(), profile.getNovelBackgroundFilter());
    // Noted before the wait, so that a further profile change does not start the same load twice.
    if (std::exchange(pictureAndFilter_, wanted) == wanted) co_return;

    const QPointer alive(this);
    const auto load = [wanted] { return loadBackgroundPicture(wanted.first, wanted.second); };
    const QImage picture = co_await runInPool(load);
    // A newer wish may have replaced this one during the load; its own call delivers the picture.
    if (!alive || pictureAndFilter_ != wanted) co_return;
    picture_ = picture;
    emit pictureChanged();
}

}  // namespace qoru
