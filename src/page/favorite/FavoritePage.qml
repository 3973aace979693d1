// The 收藏 tab.
import QtQuick
import Qoru.Common
import Qoru.Favorite
import Qoru.Widget

AppPage {
    id: page

    required property FavoriteController controller

    title: controller.groupName
    miniPlayerClearance: editBar.active ? editBar.height + editBar.anchors.bottomMargin : 0
    actions: [
        AppBarAction {
            text: "分组"
            iconName: "dashboard"
            menu: AppMenu {
                id: groupMenu

                // Not a Repeater: the groups change while the menu lives, and its rows must go into it.
                Instantiator {
                    model: page.controller.groupMenu
                    onObjectAdded: (index, object) => groupMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => groupMenu.removeItem(object)

                    AppMenuItem {
                        required property var model

                        text: model.label ?? ""
                        selected: model.current ?? false
                        onTriggered: page.controller.chooseGroup(model.index)
                    }
                }
            }
        },
        AppBarAction {
            text: "更多"
            menu: AppMenu {
                AppMenuItem { text: "本地导入"; iconName: "add_circle_outline"; onTriggered: page.controller.importBook() }
                AppMenuItem { text: "管理分组"; iconName: "filter_none"; onTriggered: page.controller.showManageGroup() }
                AppMenuItem { text: "布局管理"; iconName: "grid_view"; onTriggered: page.controller.showLayoutManage() }
                AppMenuItem { text: "批量管理"; iconName: "playlist_add_check"; onTriggered: page.controller.toggleEditMode() }
                AppMenuItem { text: "删除所有"; iconName: "delete_outline"; destructive: true; onTriggered: page.controller.clearFavorite() }
            }
        }
    ]

    Keys.onEscapePressed: event => {
        event.accepted = controller.editMode
        if (controller.editMode) controller.toggleEditMode()
    }

    DamagedNotice {
        id: damaged
        anchors { top: parent.top; topMargin: visible ? 8 : 0; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 16, Theme.contentWidth)
        records: page.controller.favoriteItems.damaged
    }

    RefreshView {
        anchors { left: parent.left; right: parent.right; top: damaged.bottom; bottom: parent.bottom; topMargin: damaged.visible ? 8 : 0 }
        controller: page.controller.refresher
        list: items.list
        interactive: !page.controller.editMode
        bottomSpace: page.controller.editMode ? 60 : 6

        ItemListView {
            id: items
            objectName: "favorites"
            anchors.fill: parent
            model: page.controller.groupFavoriteItems
            displayType: page.controller.displayType
            isFavorite: true
            selecting: page.controller.editMode
            grid4Ratio: 1.3
            gridAutoRatio: 0.6
            gridAuto2Ratio: 1.3
            onTapped: row => page.controller.tap(row)
            onCheckBoxClicked: row => page.controller.flipSelection(row)
            onLongPressed: row => page.controller.longPress(row)
        }

        StoredItemsStatus {
            visible: items.count === 0
            stored: page.controller.favoriteItems
            emptyIcon: "auto_stories"
            emptyText: "暂时还没有收藏内容哟~~~\n\n可以浏览发现站点添加收藏~~"
            actionText: empty && !page.controller.editMode ? "本地导入" : ""
            onActionClicked: page.controller.importBook()
        }
    }

    Loader {
        id: editBar
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
        width: Math.min(parent.width - 24, 480)
        active: page.controller.editMode
        sourceComponent: FavoriteEditBar { controller: page.controller }
    }
}
