// The rule list.
import QtQuick
import Qoru.ManageSite
import Qoru.Widget

AppPage {
    id: page

    required property ManageSiteController controller
    readonly property bool hasRules: controller.list.total > 0

    showsMiniPlayer: true
    miniPlayerClearance: bar.visible ? bar.height : 0
    title: controller.selecting ? `已选 ${controller.list.selectedCount} 条` : "管理站点"

    actions: [
        AppBarAction { visible: page.controller.selecting; text: "完成"; onClicked: page.controller.selecting = false },
        AppBarAction {
            visible: !page.controller.selecting
            text: "添加"
            iconName: "add"
            menu: AppMenu {
                width: 170

                AppMenuItem { text: "新建站点"; iconName: "edit"; onTriggered: page.controller.create() }
                AppMenuItem { text: "网络导入"; iconName: "cloud_download"; onTriggered: page.controller.importFromNetwork() }
                AppMenuItem { text: "文件导入"; iconName: "folder_open"; onTriggered: page.controller.importFromFile() }
                AppMenuItem { text: "剪贴板导入"; iconName: "content_paste"; onTriggered: page.controller.importFromClipboard() }
            }
        },
        AppBarAction {
            visible: !page.controller.selecting
            enabled: page.hasRules
            text: "更多"
            iconName: "more_vert"
            menu: AppMenu {
                width: 170

                AppMenuItem { text: "多选"; iconName: "done_all"; onTriggered: page.controller.selecting = true }

                AppMenuItem {
                    text: "导出全部"
                    iconName: "share"
                    onTriggered: page.controller.applyToAll(ManageSiteController.Export)
                }

                AppMenuItem {
                    text: "删除全部"
                    iconName: "delete"
                    destructive: true
                    onTriggered: page.controller.applyToAll(ManageSiteController.Remove)
                }
            }
        }
    ]

    DamagedNotice {
        id: damaged
        anchors { top: parent.top; topMargin: visible ? 8 : 0; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 16, Theme.contentWidth)
        records: page.controller.damaged
    }

    RuleListView {
        anchors {
            left: parent.left; right: parent.right; top: damaged.bottom; bottom: parent.bottom
            topMargin: damaged.visible ? 8 : 0; bottomMargin: bar.height
        }
        visible: page.hasRules
        list: page.controller.list
        selecting: page.controller.selecting
        onTapped: row => page.controller.tap(row)
        onActionsAsked: row => page.controller.offerActions(row)
    }

    StatusView {
        visible: !page.hasRules
        iconName: "public"
        text: page.controller.damaged.count > 0 ? "没有可以读取的站点" : "还没有站点"
        detail: "导入站点规则后即可搜索和阅读。\n点右上角的 + 可从文件、剪贴板导入或新建。"
        actionText: "网络导入"
        onActionClicked: page.controller.importFromNetwork()
    }

    SelectionBar {
        id: bar
        visible: page.controller.selecting
        list: page.controller.list

        AppButton { text: "复制到剪贴板"; onClicked: page.controller.applyToSelected(ManageSiteController.CopyToClipboard) }
        AppButton { text: "导出"; onClicked: page.controller.applyToSelected(ManageSiteController.Export) }
        AppButton { text: "删除"; color: Theme.red; onClicked: page.controller.applyToSelected(ManageSiteController.Remove) }
    }
}
