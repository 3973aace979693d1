#pragma once

#include "page/manga/picture_strip.h"
#include "widget/list_model.h"

namespace qoru {

struct NearbyPicture {
    int index = 0;  ///< In the chapter.
    QString source;
    qreal top = 0;  ///< On the strip, like `height`.
    qreal height = 0;
};

/// The few pictures of a chapter that have a view, in no order. A row lasts for as long as its picture
/// stays in the range, so its view keeps what it has loaded.
class NearbyPictures : public ListModel<NearbyPicture> {
public:
    NearbyPictures();

    void show(PictureStrip::Range range, const QStringList& sources, const PictureStrip& strip);
};

}  // namespace qoru
