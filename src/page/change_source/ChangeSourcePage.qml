// The same work on other sites, to pick from.
import QtQuick
import Qoru.ChangeSource
import Qoru.Common
import Qoru.Widget

AppPage {
    id: page

    required property ChangeSourceController controller

    title: "换源"

    // It keeps its height when the search ends, so that no hit moves under the pointer.
    Item {
        id: status
        width: parent.width
        height: page.controller.hasRules ? 44 : 0
        visible: height > 0

        Row {
            anchors.centerIn: parent
            spacing: 10

            Spinner { visible: page.controller.searching; anchors.verticalCenter: parent.verticalCenter }
            AppText {
                text: page.controller.searching ? page.controller.progressText : "搜索完成"
                color: Theme.secondaryText
                font.pixelSize: 16
            }
        }
    }

    ItemListView {
        id: hits
        anchors { fill: parent; topMargin: status.height }
        model: page.controller.searchItems
        siteNameVisible: true
        onTapped: row => page.controller.pick(row)
    }

    StatusView {
        visible: !page.controller.searching && hits.count === 0
        iconName: "search"
        text: page.controller.hasRules ? "没有搜索结果" : "可用规则为空"
    }
}
