// A small coloured label, such as "更新".
import QtQuick
import Qoru.Widget

Rectangle {
    property alias text: label.text
    property alias textColor: label.color

    implicitWidth: Math.ceil(label.implicitWidth) + 10
    implicitHeight: 17
    radius: 4
    color: Theme.red

    AppText {
        id: label
        anchors { fill: parent; leftMargin: 5; rightMargin: 5 }
        color: "white"
        font.pixelSize: 10
        horizontalAlignment: Text.AlignHCenter
    }
}
