// A ListTile with a switch that shows `on`. A click anywhere on it is `clicked`; the controller turns it.
import QtQuick
import Qoru.Widget

ListTile {
    id: tile

    property bool on: false

    Accessible.role: Accessible.CheckBox
    Accessible.checked: on

    AppSwitch { selected: tile.on; focusPolicy: Qt.NoFocus; onClicked: tile.clicked() }
}
