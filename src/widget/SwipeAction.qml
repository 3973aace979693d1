// An action of a SwipeRow, on its `color`. The row closes when it is clicked.
import QtQuick
import Qoru.Widget

Pressable {
    id: action

    property string iconName
    property color color: Theme.red

    width: Math.max(64, implicitWidth)
    height: parent.height
    horizontalPadding: 10
    highlight: "white"
    onClicked: parent?.used() // qmllint disable

    background: Rectangle { color: action.color }

    contentItem: IconText {
        vertical: true
        text: action.text
        iconName: action.iconName
        iconSize: 20
        color: "white"
        font.pixelSize: Theme.captionSize
    }
}
