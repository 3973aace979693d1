#pragma once

#include "model/chapter_item.h"

namespace qoru {

/// A run of chapters on one road: one source of a video or audio list that has several.
struct ChapterRoad {
    QString name;
    QList<ChapterItem> chapters;
    qint64 selectedRoadIndex = -1;  ///< The road's index when it holds the current chapter.
    qsizetype originalIndex = 0;    ///< Where the run starts in the whole list.
};

/// The runs of equal road index, in list order; none for a list without roads.
QList<ChapterRoad> parseRoads(const ChapterList& chapters, qsizetype currentIndex);

}  // namespace qoru
