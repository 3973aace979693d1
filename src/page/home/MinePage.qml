// The 我的 tab.
import QtQuick
import Qoru.Home
import Qoru.Widget

AppPage {
    id: page

    required property MineController controller

    title: "我的"
    actions: AppBarAction { text: "关于"; onClicked: page.controller.openAbout() }

    ScrollColumn {
        anchors.fill: parent

        GroupedSection {
            Repeater {
                model: page.controller.tiles

                ListTile {
                    required property var model

                    text: model.label
                    iconName: model.iconName
                    chevron: true
                    onClicked: page.controller.open(model.index)
                }
            }

            ListTile {
                text: "清理缓存"
                iconName: "undo"
                chevron: true
                onClicked: page.controller.clearCache()

                Spinner { visible: page.controller.clearing; size: 16 }
            }
        }
    }
}
