#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "model/chapter_road.h"

namespace qoru {

/// The chapters that a ChapterRoadsView lists: all of them, or those of the selected road. It copies no row, so
/// its cost does not grow with a list that has no roads.
class ChapterRoadsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Each road's name and size; empty for a list without roads.
    Q_PROPERTY(QStringList roadNames READ roadNames NOTIFY changed)
    Q_PROPERTY(int selectedRoad READ selectedRoad NOTIFY changed)
    /// Of the current chapter; -1 when it is not listed.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY changed)

public:
    /// Selects the road of the current chapter, or else the first. Throws when a stored list is damaged.
    void parseChapters(const ChapterList& chapters, std::optional<qint64> currentIndex);

    QStringList roadNames() const;
    int selectedRoad() const { return selectedRoad_; }
    Q_INVOKABLE void selectRoad(int road);

    int currentRow() const;

    /// A row's index in the whole list; nothing when there is no such row.
    std::optional<qint64> chapterIndex(int row) const;

    /// The road that holds the current chapter, or else the whole list.
    const QList<ChapterItem>& currentRun() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "label"}}; }

signals:
    void changed();

private:
    void list(int road);

    QList<ChapterItem> chapters_;
    QList<ChapterRoad> roads_;
    std::optional<qint64> currentIndex_;
    int selectedRoad_ = 0;
    QList<ChapterItem> listed_;
    qint64 firstListed_ = 0;
};

}  // namespace qoru
