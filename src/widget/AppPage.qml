// A page: the app bar over its children.
//
//     AppPage {
//         required property HistoryController controller
//         title: "历史"
//         actions: AppBarAction { text: "清空"; onClicked: controller.clear() }
//         AppListView { anchors.fill: parent }
//     }
//
// `titleItem` takes the title's place and width (a SearchField), `tabs` stands under it (an AppTabBar).
// `leading` follows the back arrow, or stands for it with `backVisible: false`.
// A page with a bar of its own making sets `barVisible: false`.
import QtQuick
import Qoru.Widget

RouteView {
    id: page

    default property alias content: body.data
    property alias title: bar.title
    property alias titleItem: bar.titleItem
    property alias leading: bar.leading
    property alias actions: bar.actions
    property alias tabs: bar.tabs
    property alias backVisible: bar.backVisible
    property bool barVisible: true
    property alias color: backdrop.color

    opacity: presence
    transform: Translate { x: Math.round((1 - page.presence) * 40) }

    Rectangle { id: backdrop; anchors.fill: parent; color: Theme.page }

    AppBar {
        id: bar
        width: parent.width
        z: 1
        visible: page.barVisible
        backVisible: page.canGoBack
        onBack: page.back()
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.topMargin: page.barVisible ? bar.height : 0
    }
}
