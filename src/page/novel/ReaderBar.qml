// A bar of the reader's menu, which slides in over the edge that it stands at while it is `shown`.
// Clicks on what is no control go through to the page.
import QtQuick
import Qoru.Novel

Rectangle {
    id: bar

    property bool shown: false
    property bool atTop: false
    property real presence: shown ? 1 : 0

    Behavior on presence { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    y: Math.round(atTop ? (presence - 1) * height : parent.height - presence * height)
    width: parent.width
    visible: presence > 0
    color: ReaderStyle.barColor
}
