// A site's discover tabs. Dragging sideways goes to the next or the last.
import QtQuick
import Qoru.Discover
import Qoru.Widget

AppPage {
    id: page

    required property DiscoverSearchController controller

    showsMiniPlayer: true
    title: controller.siteName
    actions: [
        AppBarAction { text: "搜索"; iconName: "search"; onClicked: page.controller.openSearch() },
        AppBarAction {
            text: "登录"
            iconName: "person"
            enabled: page.controller.canLogin
            onClicked: page.controller.login()
        }
    ]
    tabs: AppTabBar {
        visible: lists.count > 1
        titles: page.controller.titles
        currentIndex: page.controller.currentTab
        onChosen: index => page.controller.selectTab(index)
    }

    DragHandler {
        id: swipe

        readonly property real threshold: 60
        property real distance: 0

        target: null
        enabled: lists.count > 1
        yAxis.enabled: false
        onTranslationChanged: if (active) distance = translation.x
        onActiveChanged: {
            if (Math.abs(distance) >= threshold) page.controller.selectTab(page.controller.currentTab - Math.sign(distance));
            distance = 0;
        }
    }

    Item {
        x: Math.round(swipe.distance / 3)
        width: parent.width
        height: parent.height

        Repeater {
            id: lists
            model: page.controller.listItem

            KeepAliveWidget {
                id: tab

                required property int index
                required property ListDataItem list

                current: index === page.controller.currentTab

                SearchResultView {
                    id: results

                    listData: tab.list
                    refreshOnStart: true

                    Binding {
                        target: page
                        property: "miniPlayerClearance"
                        value: results.controlsHeight
                        when: tab.current
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
        }
    }

    StatusView { visible: lists.count === 0; iconName: "explore"; text: "这个站点没有发现页" }
}
