// The same work on other sites, to pick from.
import QtQuick
import Qoru.ChangeSource
import Qoru.Common
import Qoru.Widget

AppPage {
    id: page

    required property ChangeSourceController controller

    title: "换源"

    Item {
        id: status
        width: parent.width
        height: page.controller.searching ? 44 : 0
        visible: height > 0
        clip: true

        // The rows move up gently when the search ends, as the user may be about to pick one.
        Behavior on height { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }

        Row {
            anchors.centerIn: parent
            spacing: 10

            Spinner { anchors.verticalCenter: parent.verticalCenter }
            AppText { text: page.controller.progressText; color: Theme.secondaryText; font.pixelSize: 16 }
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
