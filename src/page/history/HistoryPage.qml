// The reading history.
import QtQuick
import Qoru.Common
import Qoru.History
import Qoru.Widget

AppPage {
    id: page

    required property HistoryController controller

    showsMiniPlayer: true
    title: "历史"
    actions: AppBarAction { text: "清空"; color: Qt.alpha(Theme.appBarText, 0.8); onClicked: page.controller.clear() }

    DamagedNotice {
        id: damaged
        anchors { top: parent.top; topMargin: visible ? 8 : 0; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 16, Theme.contentWidth)
        records: page.controller.stored.damaged
    }

    ItemListView {
        id: items
        anchors { left: parent.left; right: parent.right; top: damaged.bottom; bottom: parent.bottom; topMargin: damaged.visible ? 8 : 0 }
        model: page.controller.historyRecords
        bottomSpace: 10
        onTapped: row => page.controller.open(row)
    }

    StoredItemsStatus { visible: items.count === 0; stored: page.controller.stored; emptyIcon: "history"; emptyText: "暂无历史记录" }
}
