// One list of a site: its filters over its items, with pull-to-refresh and the page jump.
import QtQuick
import Qoru.Common
import Qoru.Discover
import Qoru.NetImage
import Qoru.Widget

Item {
    id: view

    required property ListDataItem listData
    property alias refreshOnStart: refresher.refreshOnStart
    property string emptyText: "暂无内容"
    /// What the page-jump boxes take of the bottom of the view.
    readonly property real controlsHeight: jump.height + jump.anchors.bottomMargin

    RefreshView {
        id: refresher
        anchors.fill: parent
        controller: view.listData.refreshController
        list: items.list

        ItemListView {
            id: items
            anchors.fill: parent
            model: view.listData.items
            displayType: view.listData.displayType
            wideFit: BoxFit.Fill
            header: FilterPanel { listData: view.listData }
            onTapped: row => view.listData.onOpenContent(row)
            onLongPressed: row => view.listData.onOpenDetail(row)

            StatusView { parent: items.vacancy; visible: view.listData.empty; iconName: "inbox"; text: view.emptyText }

            StatusView {
                parent: items.vacancy
                visible: view.listData.error !== ""
                failed: true
                text: "加载失败"
                detail: view.listData.error
                actionText: "重试"
                onActionClicked: view.listData.refreshController.refresh()
            }
        }
    }

    JumpPage {
        id: jump
        anchors { right: parent.right; rightMargin: 20; bottom: parent.bottom; bottomMargin: 50 }
        page: view.listData.loadedPage
        onTopRequested: items.scrollToTop()
        onPageEntered: text => view.listData.jumpTo(text)
    }
}
