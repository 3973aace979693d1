// An entry of an AppMenu, with `onTriggered`. A `selected` one has a check mark, a `destructive` one is red.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Qoru.Widget

T.MenuItem {
    id: item

    property string iconName
    property bool selected: false
    property bool destructive: false

    implicitHeight: 40
    height: visible ? implicitHeight : 0
    horizontalPadding: 12
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: Rectangle {
        radius: 8
        visible: item.highlighted || item.down
        color: Qt.alpha(Theme.text, item.down ? 0.16 : 0.08)
    }

    contentItem: RowLayout {
        spacing: 12

        Icon {
            visible: name !== ""
            name: item.iconName
            size: 20
            color: item.destructive ? Theme.red : Theme.secondaryText
        }

        AppText {
            Layout.fillWidth: true
            text: item.text
            color: item.destructive ? Theme.red : item.selected ? Theme.primary : Theme.text
        }

        Icon { visible: item.selected; name: "check"; size: 18; color: Theme.primary }
    }
}
