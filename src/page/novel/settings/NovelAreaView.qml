// The nine tap zones, dividing the page under its bar as they divide the reader's page. The bar holds the back
// arrow, so that no corner of a zone is taken by it.
import QtQuick
import Qoru.Novel
import Qoru.Widget

AppPage {
    id: page

    required property NovelAreaSetting controller

    title: "翻页区域"

    Grid {
        anchors.fill: parent
        columns: 3

        Repeater {
            model: page.controller.zones

            Pressable {
                id: zone

                required property int index
                required property string label
                required property color zoneColor

                objectName: "zone" + index
                width: parent.width / 3
                height: parent.height / 3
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
}
