// Rule import from an address.
import QtQuick
import Qoru.ManageSite
import Qoru.Widget

AppPage {
    id: page

    required property ImprotRuleController controller

    title: "网络导入"

    ScrollColumn {
        anchors.fill: parent

        GroupedSection {
            title: "规则文件的地址"
            footer: "下载后可以挑选要导入的规则。规则带有脚本，使用站点时会运行，请只导入来源可信的规则。"

            FieldTile {
                id: address
                label: "地址"
                labelWidth: 44
                placeholderText: "https://…/rules.json"
                field.focus: true
                field.inputMethodHints: Qt.ImhUrlCharactersOnly
                onAccepted: page.controller.importFrom(text)
            }
        }

        AppButton {
            width: parent.width
            height: 44
            radius: Theme.radius
            visible: !page.controller.busy
            enabled: address.text !== ""
            kind: AppButton.Filled
            text: "导入"
            onClicked: page.controller.importFrom(address.text)
        }

        GroupedSection {
            visible: page.controller.busy

            ListTile {
                rightPadding: 6
                highlightVisible: false
                text: "正在下载…"
                leading: Spinner { size: 18 }

                AppButton { text: "取消"; onClicked: page.controller.cancel() }
            }
        }
    }
}
