// The program's name and version, its links and its documents.
import QtQuick
import Qoru.About
import Qoru.Widget

AppPage {
    id: page

    required property AboutController controller

    title: "关于"

    ScrollColumn {
        anchors.fill: parent

        Column {
            width: parent.width
            topPadding: 24
            bottomPadding: 8
            spacing: 4

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 50
                height: 50
                sourceSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
                source: "qrc:/assets/icons.png"
            }

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 6
                text: "Qoru"
                font.pixelSize: 22
                font.bold: true
            }

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.controller.versionLine
                color: Theme.secondaryText
            }

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.controller.legalLine
                color: Theme.secondaryText
                font.pixelSize: Theme.captionSize
            }
        }

        GroupedSection {
            Repeater {
                model: page.controller.entries

                ListTile {
                    id: tile

                    required property var model

                    text: model.label
                    iconName: model.iconName
                    chevron: !model.external
                    onClicked: page.controller.open(model.index)

                    Icon { visible: tile.model.external; name: "open_in_new"; size: 16; color: Theme.hintText }
                }
            }
        }
    }
}
