// A check box with an optional text. It shows `selected` and reports `clicked`, as AppSwitch does.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

Pressable {
    id: control

    property bool selected: false
    property string iconName: selected ? "check_box" : "check_box_outline_blank"

    implicitHeight: 36
    leftPadding: 7
    rightPadding: text === "" ? 7 : 12
    radius: height / 2
    opacity: enabled ? 1 : Theme.disabledOpacity
    Accessible.role: Accessible.CheckBox
    Accessible.checked: selected

    contentItem: RowLayout {
        spacing: 8

        Icon { name: control.iconName; size: 22; color: control.selected ? Theme.primary : Theme.outline }
        AppText { Layout.fillWidth: true; visible: text !== ""; text: control.text; font: control.font }
    }
}
