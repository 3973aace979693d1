import QtQuick
import Qoru.EditSite
import Qoru.Widget

AppPage {
    id: page

    required property EditDiscoverController controller

    title: "编辑分页"
    actions: AppBarAction { text: "调试"; iconName: "bug_report"; onClicked: page.controller.debug() }

    RuleFormView {
        form: page.controller.form

        GroupedSection {
            ListTile {
                text: "快速分类"
                subtitle: "生成可填入“筛选”的文本"
                iconName: "widgets"
                chevron: true
                onClicked: page.controller.openQuickCategories()
            }
        }
    }
}
