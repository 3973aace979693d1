// A sheet in the dark look of the reader's bars, with its children in a scrolling Column.
// Dragging its handle down closes it.
import QtQuick
import Qoru.Novel
import Qoru.Widget

AppSheet {
    id: sheet

    default property alias rows: column.content
    property alias sidePadding: column.padding
    readonly property real openExtent: Math.min(396, height - 48)
    property real pulled: 0

    color: ReaderStyle.barColor
    radius: 0
    extent: openExtent - pulled

    Behavior on pulled {
        enabled: !handle.pressed
        NumberAnimation { duration: Theme.quick; easing.type: Easing.OutCubic }
    }

    ScrollColumn {
        id: column

        y: handle.height
        width: parent.width
        height: sheet.openExtent - y
        verticalPadding: 0
        spacing: 0
    }

    MouseArea {
        id: handle

        property real grabbedAt: 0

        objectName: "sheetHandle"
        width: parent.width
        height: 24
        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        onPressed: mouse => grabbedAt = mouse.y
        onPositionChanged: mouse => sheet.pulled = Math.max(0, sheet.pulled + mouse.y - grabbedAt)
        onReleased: sheet.pulled > 80 ? sheet.back() : sheet.pulled = 0

        Rectangle {
            anchors.centerIn: parent
            width: 32
            height: 4
            radius: 2
            color: Qt.alpha(ReaderStyle.barTextColor, 0.5)
        }
    }
}
