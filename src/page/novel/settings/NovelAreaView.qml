// The nine tap zones, dividing the window as they divide the reader's page.
import QtQuick
import Qoru.Novel
import Qoru.Widget

AppPage {
    id: page

    required property NovelAreaSetting controller

    barVisible: false

    Grid {
        columns: 3

        Repeater {
            model: page.controller.zones

            Pressable {
                id: zone

                required property int index
                required property string label
                required property color zoneColor

                width: page.width / 3
                height: page.height / 3
                text: label
                highlight: "white"
                onClicked: page.controller.edit(index)

                background: Rectangle { color: zone.zoneColor; border.color: Qt.darker(color, 1.15) }

                contentItem: AppText {
                    text: zone.label
                    color: "white"
                    font { pixelSize: Theme.titleSize; bold: true }
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }

    IconButton { x: 8; y: 8; text: "返回"; iconName: "arrow_back"; kind: AppButton.Tonal; color: "white"; onClicked: page.back() }
}
