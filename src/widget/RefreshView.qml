// Pull-to-refresh around a list. Dragging down or F5 refreshes; dragging up, the wheel or a key at the
// end, or a click on the footer loads more. The view sets its list's bounce and bottom margin.
//
//     RefreshView {
//         anchors.fill: parent
//         controller: page.controller.refresher
//         list: rows // An AppListView, AppGridView or ScrollColumn among its children, or a Loader's item.
//         AppListView { id: rows; anchors.fill: parent }
//     }
import QtQuick
import Qoru.Widget

Item {
    id: view

    default property alias content: stage.data
    required property RefreshController controller
    property var list
    property color textColor: Theme.text // Of the header and the footer.
    property bool refreshOnStart: false // When it is first visible.
    property real bottomSpace: 0 // Kept free under the last row, for a bar that lies over the list.

    readonly property real indicatorHeight: 56
    readonly property bool hasFooter: controller.canLoad && !!list && list.count !== 0
    readonly property real overshoot: list ? list.verticalOvershoot : 0
    readonly property bool dragging: interactive && !!list && list.dragging
    property bool interactive: true // Off, the user neither refreshes nor loads.
    property real hold: controller.header.held ? indicatorHeight : 0
    Behavior on hold { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }

    readonly property bool wantsFirstRefresh: refreshOnStart && visible

    clip: true
    onWantsFirstRefreshChanged: if (wantsFirstRefresh) firstRefresh.start()
    onOvershootChanged: if (dragging) controller.pull(overshoot / indicatorHeight)
    onDraggingChanged: if (!dragging) controller.release()

    // Not at once: while a page is being built, its hidden tabs still count as visible.
    Timer { id: firstRefresh; interval: 0; onTriggered: if (view.visible) view.controller.refreshOnce() }

    Binding {
        target: view.list
        property: "boundsBehavior"
        value: view.interactive ? Flickable.DragOverBounds : Flickable.StopAtBounds
    }
    Binding { target: view.list; property: "flickableDirection"; value: Flickable.VerticalFlick }
    Binding {
        target: view.list
        property: "bottomMargin"
        value: view.bottomSpace + (view.hasFooter ? view.indicatorHeight : 0)
    }

    Connections {
        target: view.list ? view.list.scroller : null
        enabled: view.interactive
        function onRefreshRequested() { view.controller.refresh() }
        function onEndReached() { if (view.hasFooter) view.controller.loadOnScroll() }
    }

    Item {
        id: stage
        y: Math.round(Math.max(0, view.hold + Math.min(view.overshoot, 0)))
        width: view.width
        height: view.height
    }

    RefreshIndicatorView {
        y: Math.round(Math.max(view.hold, -view.overshoot)) - height
        width: view.width
        height: view.indicatorHeight
        visible: view.interactive && y > -height
        indicator: view.controller.header
        color: view.textColor
    }

    RefreshIndicatorView {
        y: view.hasFooter ? stage.y + view.list.originY + view.list.contentHeight - view.list.contentY : 0
        width: view.width
        height: view.indicatorHeight
        visible: view.hasFooter && y < view.height && !view.controller.header.held
        indicator: view.controller.footer
        color: view.textColor
        pullsUp: true

        TapHandler { onTapped: view.controller.load() }
    }
}
