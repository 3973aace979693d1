#pragma once

#include <QtQml/qqmlregistration.h>

#include "widget/list_model.h"

namespace qoru {

struct TextBlock {
    QString heading;
    QString text;
};

/// Texts of any length, each under a heading. A long one is cut into several rows, so that its view,
/// TextBlocksView, lays out only what is in sight.
class TextBlocks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)

public:
    TextBlocks();

    QAbstractListModel* rows() { return &pieces_; }

    void show(QList<TextBlock> blocks);

    /// Puts the block's whole text on the clipboard.
    Q_INVOKABLE void copy(int block) const;

private:
    struct Piece {
        int block;
        qsizetype start;
        qsizetype end;
    };

    QString textOf(const Piece& piece) const;

    QList<TextBlock> blocks_;
    ListModel<Piece> pieces_;
};

}  // namespace qoru
