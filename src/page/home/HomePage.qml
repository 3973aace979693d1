// The tabs over the navigation bar.
import QtQuick
import Qoru.Home
import Qoru.Widget

RouteView {
    id: page

    required property HomeTabModel controller

    showsMiniPlayer: true

    Item {
        anchors { fill: parent; bottomMargin: bar.height }

        Repeater {
            model: page.controller.tabs

            KeepAliveWidget {
                id: tab

                required property var model

                current: model.index === page.controller.currentIndex

                ControllerView { controller: tab.model.content }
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
