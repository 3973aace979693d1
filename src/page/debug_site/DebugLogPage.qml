import QtQuick
import Qoru.DebugSite
import Qoru.Widget

AppPage {
    id: page

    required property DebugLogController controller

    title: "调试日志"
    actions: AppBarAction { text: "清空"; onClicked: page.controller.clear() }

    tabs: AppTabBar {
        stretch: true
        titles: page.controller.titles
        currentIndex: page.controller.tab
        onChosen: index => page.controller.tab = index
    }

    TextBlocksView { id: entries; anchors.fill: parent; blocks: page.controller.blocks }

    StatusView {
        visible: entries.count === 0
        iconName: "subject"
        text: "没有记录"
        detail: "脚本的 console 输出和出错的字段规则会记在这里。"
    }
}
