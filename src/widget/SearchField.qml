// The round search field, as an AppPage's `titleItem` or in a page. With `suffixIcon` it ends in a
// button named `suffixText`, which leaves the keyboard where it is.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

AppTextField {
    id: field

    property alias suffixIcon: suffix.iconName
    property alias suffixText: suffix.text

    signal suffixClicked()

    Layout.fillWidth: true
    implicitHeight: 30
    leftPadding: 36
    rightPadding: suffix.visible ? 34 : 14
    placeholderText: "搜索"
    font.pixelSize: Theme.labelSize

    background: FieldFrame { editor: field; radius: height / 2; color: Theme.surfaceVariant }

    Icon { x: 10; height: parent.height; name: "search"; size: 20; color: Theme.secondaryText }

    IconButton {
        id: suffix
        anchors { right: parent.right; rightMargin: 3; verticalCenter: parent.verticalCenter }
        implicitHeight: 26
        iconSize: 16
        visible: iconName !== ""
        onClicked: field.suffixClicked()
    }
}
