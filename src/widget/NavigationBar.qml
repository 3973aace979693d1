// The bar of destinations at the bottom of the home page. Its model has the roles `label`, `iconName`
// and `selectedIconName`. Bind `currentIndex`; the user's choice is `chosen`.
import QtQuick
import Qoru.Widget

Rectangle {
    id: bar

    property alias model: repeater.model
    property int currentIndex: 0
    readonly property color accent: Theme.dark ? Theme.primaryContainerText : Theme.appBar

    signal chosen(int index)

    implicitHeight: 61
    color: Theme.surface

    Divider {}

    Row {
        anchors.horizontalCenter: parent.horizontalCenter

        Repeater {
            id: repeater

            Pressable {
                id: destination

                required property var model
                readonly property bool selected: model.index === bar.currentIndex
                property real emphasis: selected ? 1 : 0
                Behavior on emphasis { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }

                width: Math.floor(Math.min(bar.width / repeater.count, 140))
                height: bar.height
                text: model.label
                highlightVisible: false
                Accessible.role: Accessible.PageTab
                onClicked: bar.chosen(model.index)

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.round(15 - 8 * destination.emphasis)
                    width: 60
                    height: 30

                    Rectangle {
                        anchors.centerIn: parent
                        width: 30 + 30 * destination.emphasis
                        height: 30
                        radius: 15
                        color: Theme.secondaryContainer
                        opacity: destination.emphasis
                    }

                    StateLayer { control: destination; radius: 15 }

                    Icon {
                        anchors.fill: parent
                        name: destination.selected ? destination.model.selectedIconName : destination.model.iconName
                        size: 22
                        color: destination.selected ? bar.accent : Theme.secondaryText
                    }
                }

                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 39
                    text: destination.text
                    color: bar.accent
                    opacity: destination.emphasis
                    font.pixelSize: Theme.captionSize
                    font.bold: true
                }
            }
        }
    }
}
