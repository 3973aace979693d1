/*
 * Keeps one row for each picture in a range, touching as few rows as it can. `show` first removes
 * or corrects the rows it has and then appends those that are missing, so the order of rows
 * follows the order of arrival.
 */
#include "page/manga/nearby_pictures.h"

#include <algorithm>

namespace qoru {

NearbyPictures::NearbyPictures()
    : ListModel({
          {"pictureIndex", &NearbyPicture::index},
          {"pictureSource", &NearbyPicture::source},
          {"pictureTop", &NearbyPicture::top},
          {"pictureHeight", &NearbyPicture::height},
      }) {}

void NearbyPictures::show(PictureStrip::Range range, const QStringList& sources, const PictureStrip& strip) {
    const auto pictureAt = [&](int index) {
        return NearbyPicture{index, sources[index].trimmed(), strip.topOf(index), strip.heightOf(index)};
    };
    // Backwards, so that a removal does not shift the rows still to be visited.
    for (int row = size() - 1; row >= 0; --row) {
        const NearbyPicture& shown = rows()[row];
        if (shown.index < range.first || shown.index > range.last) {
            remove(row);
        } else if (shown.top != strip.topOf(shown.index) || shown.height != strip.heightOf(shown.index)) {
            replace(row, pictureAt(shown.index));
        }
    }
    // An empty range such as 0 to -1 has cleared the rows above and adds none here.
    for (int index = range.first; index <= range.last; ++index) {
        if (std::ranges::find(rows(), index, &NearbyPicture::index) == rows().end()) append({pictureAt(index)});
    }
}

}  // namespace qoru
