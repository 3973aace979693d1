// The tabs over the navigation bar.
import QtQuick
import Qoru.Home
import Qoru.Widget

RouteView {
    id: page

    required property HomeTabModel controller
    property real tabClearance: 0

    showsMiniPlayer: true
    miniPlayerClearance: bar.height + tabClearance

    Item {
        anchors { fill: parent; bottomMargin: bar.height }

        Repeater {
            model: page.controller.tabs

            KeepAliveWidget {
                id: tab

                required property var model

                current: model.index === page.controller.currentIndex

                ControllerView {
                    id: content

                    controller: tab.model.content

                    Binding {
                        target: page
                        property: "tabClearance"
                        value: (content.view as RouteView)?.miniPlayerClearance ?? 0
                        when: tab.current
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
        }
    }

    NavigationBar {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        model: page.controller.tabs
        currentIndex: page.controller.currentIndex
        onChosen: index => page.controller.selectIndex(index)
    }
}
