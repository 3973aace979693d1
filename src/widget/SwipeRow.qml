// A row whose `actions` show when it is dragged to the left or gets the left arrow key. Its child is the
// row itself, usually a ListTile; unless its long press has another use, let that call `open()`.
//
//     SwipeRow {
//         id: row
//         actions: SwipeAction { text: "删除"; iconName: "delete"; onClicked: controller.remove(index) }
//         ListTile { text: name; onLongPressed: row.open() }
//     }
import QtQuick
import Qoru.Widget

FocusScope {
    id: row

    default property alias content: face.data
    property alias actions: strip.data
    property bool opened: false
    property real offset: drag.active ? Math.max(0, Math.min(drag.start - drag.translation.x, strip.width))
                                      : opened ? strip.width : 0

    // One row is open at a time: the one with the focus.
    function open() {
        forceActiveFocus()
        opened = true
    }

    width: parent ? parent.width : 0
    implicitHeight: face.childrenRect.height
    clip: offset > 0
    onActiveFocusChanged: if (!activeFocus) opened = false
    ListView.onPooled: opened = false
    Keys.onLeftPressed: open()
    Keys.onRightPressed: opened = false
    Keys.onEscapePressed: event => {
        event.accepted = opened
        opened = false
    }

    Behavior on offset {
        enabled: !drag.active
        NumberAnimation { duration: Theme.quick; easing.type: Easing.OutCubic }
    }

    Item {
        id: face
        x: -Math.round(row.offset)
        width: row.width
        height: row.height
    }

    MouseArea { anchors.fill: face; enabled: row.opened; onClicked: row.opened = false }

    Row {
        id: strip

        signal used()

        anchors.left: face.right
        height: row.height
        opacity: row.offset > 0 ? 1 : 0
        enabled: row.opened
        onUsed: row.opened = false
    }

    DragHandler {
        id: drag

        property real start: 0
        property real travelled: 0

        target: null
        yAxis.enabled: false
        onTranslationChanged: if (active) travelled = translation.x
        onActiveChanged: {
            if (active) start = row.opened ? strip.width : 0
            else if (travelled < 0 && start - travelled > 30) row.open()
            else row.opened = false
        }
    }
}
