// A list's delegate that puts its child on a card, centred and no wider than a form. The rows from a
// `first` to a `last` one join into one card, which looks like a GroupedSection's.
import QtQuick
import Qoru.Widget

Item {
    id: row

    default property alias content: column.data
    property bool first: true
    property bool last: true
    property real topMargin: 0
    readonly property alias card: card

    width: ListView.view ? ListView.view.width : 0
    height: topMargin + card.height

    Rectangle {
        id: card
        x: Math.round((row.width - width) / 2)
        y: row.topMargin
        width: Math.min(row.width - 2 * Theme.margin, Theme.contentWidth)
        height: column.height
        radius: Theme.radius
        color: Theme.surface

        Rectangle { width: card.width; height: card.radius; visible: !row.first; color: card.color }
        Rectangle { y: card.height - height; width: card.width; height: card.radius; visible: !row.last; color: card.color }

        Column { id: column; width: card.width }
    }
}
