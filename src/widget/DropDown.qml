// A button that shows the current one of `options` (texts) and offers them all in a menu.
// Bind `currentIndex`; the user's choice is `chosen`.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

Pressable {
    id: control

    property var options: []
    property int currentIndex: 0

    signal chosen(int index)

    text: options[currentIndex] ?? ""
    implicitHeight: 36
    leftPadding: 12
    rightPadding: 6
    radius: 8
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: Rectangle { radius: control.radius; color: Theme.fill }

    contentItem: RowLayout {
        AppText { Layout.fillWidth: true; text: control.text; font: control.font }
        Icon { name: "arrow_drop_down"; size: 22; color: Theme.secondaryText }
    }

    menu: AppMenu {
        width: Math.max(control.width, implicitWidth)

        Repeater {
            model: control.options

            AppMenuItem {
                required property int index
                required property string modelData

                text: modelData
                selected: index === control.currentIndex
                onTriggered: control.chosen(index)
            }
        }
    }
}
