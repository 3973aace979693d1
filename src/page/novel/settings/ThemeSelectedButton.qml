// The swatch of one row of ThemeRows.
import QtQuick
import Qoru.NetImage
import Qoru.Novel
import Qoru.Widget

Pressable {
    id: swatch

    required property color bgColor
    required property color textColor
    required property string name
    required property bool selected
    required property var thumbnail
    required property string address

    implicitWidth: 64
    implicitHeight: 64
    text: name
    highlight: Theme.grey
    Accessible.role: Accessible.RadioButton
    Accessible.checked: selected

    background: Rectangle {
        color: swatch.bgColor

        BackgroundPicture { anchors.fill: parent; picture: swatch.thumbnail; fit: 2 } // Cover.
        NetworkPicture { anchors.fill: parent; visible: source !== ""; source: swatch.address }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: swatch.selected ? 2 : 1
            border.color: swatch.selected ? ReaderStyle.barAccentColor : Qt.alpha(Theme.grey, 0.5)
        }

        Rectangle {
            anchors { right: parent.right; bottom: parent.bottom }
            width: 18
            height: 18
            visible: swatch.selected
            color: ReaderStyle.barAccentColor

            Icon { anchors.centerIn: parent; name: "check"; size: 14; color: ReaderStyle.barColor }
        }
    }

    contentItem: AppText {
        text: swatch.name || "文"
        color: swatch.textColor
        font.pixelSize: swatch.name ? 13 : 18
        horizontalAlignment: Text.AlignHCenter
    }
}
