// A local book before it goes on the shelf: what was found in the file, and the texts that can be edited.
import QtQuick
import Qoru.Common
import Qoru.LocalImprot
import Qoru.Widget

AppPage {
    id: page

    required property LocalImprotController controller

    readonly property bool parsing: controller.state === LocalImprotController.Parsing
    readonly property bool failed: controller.state === LocalImprotController.Failed
    readonly property bool ready: controller.state === LocalImprotController.Ready
    readonly property bool storing: controller.state === LocalImprotController.Storing

    title: "本地导入"
    actions: [
        AppBarAction { text: "测试"; enabled: page.ready || page.failed; onClicked: page.controller.test() },
        AppBarAction { text: "添加"; enabled: page.ready; onClicked: page.controller.add() }
    ]

    ScrollColumn {
        anchors.fill: parent
        visible: page.ready || page.storing

        GroupedSection {
            ListTile {
                text: page.controller.fileName
                subtitle: "共 " + page.controller.chapterCount + " 章"
                iconName: "description"
                highlightVisible: false
                focusPolicy: Qt.NoFocus

                Spinner { visible: page.storing; size: 16 }
            }
        }

        Repeater {
            model: page.controller.fields.rows

            EditBuildItemToEdit { fields: page.controller.fields }
        }
    }

    StatusView { visible: page.parsing; loading: true; text: "正在解析..." }
    StatusView { visible: page.failed; failed: true; text: "无法导入"; detail: page.controller.failure }
}
