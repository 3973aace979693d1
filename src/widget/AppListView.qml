// A ListView that scrolls by wheel, keys, scroll bar and dragging.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

ListView {
    id: view

    readonly property Scroller scroller: Scroller { horizontal: view.orientation === ListView.Horizontal }

    clip: true
    pixelAligned: true
    currentIndex: -1
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: AppScrollBar {}

    Connections {
        target: view.model instanceof ListModelBase ? view.model : null
        function onRestarted() { view.positionViewAtBeginning() }
    }
}
