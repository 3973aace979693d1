/*
 * Splits a chapter list into runs in one pass: road indexes 0, 0, 1, 0 give three runs, starting
 * at 0, 2 and 3.
 */
#include "model/chapter_road.h"

namespace qoru {

QList<ChapterRoad> parseRoads(const ChapterList& chapters, qsizetype currentIndex) {
    QList<ChapterRoad> roads;
    if (chapters.isEmpty() || chapters.at(0).maxRoadCount.value_or(0) <= 0) return roads;

    qint64 current = -1;
    qsizetype index = 0;
    for (const ChapterItem& chapter : chapters) {
        // The emptiness test opens a run even when the first index is -1.
        if (roads.isEmpty() || chapter.roadIndex != current) {
            current = chapter.roadIndex.value_or(0);
            roads.append({.name = chapter.roadName.value_or(QString()), .originalIndex = index});
        }
        roads.last().chapters.append(chapter);
        if (index++ == currentIndex) roads.last().selectedRoadIndex = current;
    }
    return roads;
}

}  // namespace qoru
