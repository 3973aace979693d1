import QtQuick
import Qoru.ManageSite
import Qoru.Widget

AppPage {
    id: page

    required property RulePickerController controller

    title: "选择要导入的规则"

    RuleListView {
        anchors { fill: parent; bottomMargin: bar.height }
        list: page.controller.list
        selecting: true
        onTapped: row => list.toggle(row)
    }

    SelectionBar {
        id: bar
        list: page.controller.list

        AppButton {
            kind: AppButton.Filled
            text: `导入 ${bar.list.selectedCount} 条`
            onClicked: page.controller.confirm()
        }
    }
}
