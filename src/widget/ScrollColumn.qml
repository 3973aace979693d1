// The body of a form or settings page: a scrolling Column, centred and no wider than `maximumWidth`.
// Its children take `width: parent.width`; a GroupedSection does so by itself.
import QtQuick
import Qoru.Widget

AppFlickable {
    id: view

    default property alias content: column.data
    property alias spacing: column.spacing
    property real padding: Theme.margin
    property real verticalPadding: padding
    property real maximumWidth: Theme.contentWidth

    implicitHeight: contentHeight
    contentHeight: column.height + 2 * verticalPadding

    Column {
        id: column
        x: Math.round((view.width - width) / 2)
        y: view.verticalPadding
        width: Math.min(view.width - 2 * view.padding, view.maximumWidth)
        spacing: 20
    }
}
