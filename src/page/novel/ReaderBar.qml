// A bar of the reader's menu, which slides in over the edge that it stands at while it is `shown`.
// Clicks on what is no control go through to the page.
import QtQuick
import Qoru.Novel

Rectangle {
    id: bar

    property bool shown: false
    property bool atTop: false
    // It starts out of sight, so that a bar built while it is shown slides in as well.
    property real presence: 0

    Behavior on presence { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    Component.onCompleted: presence = Qt.binding(() => shown ? 1 : 0)

    y: Math.round(atTop ? (presence - 1) * height : parent.height - presence * height)
    width: parent.width
    visible: presence > 0
    color: ReaderStyle.barColor
}
