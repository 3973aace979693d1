// A row or cell with `clicked` and `longPressed`. A right click and the menu key are long presses too.
import QtQuick
import Qoru.Widget

Pressable {
    id: control

    signal longPressed()

    onPressAndHold: longPressed()
    Keys.onMenuPressed: longPressed()

    MouseArea {
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.RightButton
        onClicked: control.longPressed()
    }
}
