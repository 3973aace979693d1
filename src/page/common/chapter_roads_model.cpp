/*
 * Splits a chapter list into roads and lists one of them as rows of a Qt model, or the whole list
 * when there are no roads. parseChapters stores the list and the current index, and list() then
 * swaps the rows inside a model reset. firstListed_ joins the two numberings: a row plus
 * firstListed_ is the index in the whole list.
 */
#include "page/common/chapter_roads_model.h"

#include <algorithm>

#include "utils/text.h"

namespace qoru {
namespace {

bool holdsCurrent(const ChapterRoad& road) {
    return road.selectedRoadIndex != -1;
}

}  // namespace

void ChapterRoadsModel::parseChapters(const ChapterList& chapters, std::optional<qint64> currentIndex) {
    // Compares shared storage, not content, so the test is equally cheap for a list of any length.
    const bool sameList = chapters.items().isSharedWith(chapters_);
    if (sameList && currentIndex == currentIndex_) return;
    chapters_ = chapters.items();
    currentIndex_ = currentIndex;
    roads_ = parseRoads(chapters, currentIndex.value_or(0));
    const auto current = std::ranges::find_if(roads_, holdsCurrent);
    // currentRow() sets the new index against the rows still listed, so a chapter in another road
    // gives -1 and the road is switched below.
    if (sameList && currentRow() >= 0) return emit changed();  // A view keeps its place.
    list(current == roads_.end() ? 0 : int(current - roads_.begin()));
}

QStringList ChapterRoadsModel::roadNames() const {
    QStringList names;
    for (const ChapterRoad& road : roads_) names.append(road.name + u"(%1)"_s.arg(road.chapters.size()));
    return names;
}

void ChapterRoadsModel::selectRoad(int road) {
    if (road >= 0 && road < roads_.size() && road != selectedRoad_) list(road);
}

int ChapterRoadsModel::currentRow() const {
    // With firstListed_ 20 and 10 rows, index 25 is row 5, while 30 is past the end and gives -1.
    if (!currentIndex_ || *currentIndex_ < firstListed_ || *currentIndex_ >= firstListed_ + listed_.size()) return -1;
    return int(*currentIndex_ - firstListed_);
}

std::optional<qint64> ChapterRoadsModel::chapterIndex(int row) const {
    if (row < 0 || row >= listed_.size()) return std::nullopt;
    return firstListed_ + row;
}

// Ignores the selected road. The reference points into roads_ or chapters_, so it must not be kept
// across the next parseChapters.
const QList<ChapterItem>& ChapterRoadsModel::currentRun() const {
    const auto current = std::ranges::find_if(roads_, holdsCurrent);
    return current == roads_.end() ? chapters_ : current->chapters;
}

int ChapterRoadsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(listed_.size());
}

QVariant ChapterRoadsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !chapterIndex(index.row())) return {};
    return u"%1- "_s.arg(index.row() + 1) + listed_[index.row()].name.value_or(QString());
}

void ChapterRoadsModel::list(int road) {
    beginResetModel();
    selectedRoad_ = road;
    listed_ = roads_.isEmpty() ? chapters_ : roads_.at(road).chapters;
    firstListed_ = roads_.isEmpty() ? 0 : roads_.at(road).originalIndex;
    endResetModel();
    emit changed();
}

}  // namespace qoru
