// A switch that shows `selected` and reports `clicked`. It never turns itself: the controller does, or
// refuses. AppCheckBox, AppRadioButton, Chip and AppMenuItem work the same way.
import QtQuick
import Qoru.Widget

Pressable {
    id: control

    property bool selected: false

    implicitWidth: 46
    implicitHeight: 28
    radius: height / 2
    opacity: enabled ? 1 : Theme.disabledOpacity
    Accessible.role: Accessible.CheckBox
    Accessible.checked: selected

    background: Rectangle {
        radius: control.radius
        color: control.selected ? Theme.primary : Qt.alpha(Theme.grey, 0.4)

        Rectangle {
            property real travel: control.selected ? 1 : 0
            Behavior on travel { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutCubic } }

            x: 3 + travel * (parent.width - parent.height)
            y: 3
            width: height
            height: parent.height - 6
            radius: height / 2
            color: control.selected ? Theme.primaryText : "white"
        }
    }
}
