// A panel that slides in from the left while it is `open`, leaving the page beside it as bright as it is, so
// that the place in the text stays readable while a chapter is chosen. A click beside it asks to close it, and
// so does dragging it a quarter of its width out while it `canClose`. Its content exists only while it is in
// sight.
import QtQuick
import Qoru.Novel

Item {
    id: view

    property bool open: false
    property bool canClose: true
    property real panelWidth
    property alias content: loader.sourceComponent

    // 0 is the panel in place, 1 the panel pushed out.
    readonly property real pushed: drag.active && canClose ? Math.max(0, Math.min(1, -drag.activeTranslation.x / panelWidth)) : 0
    property real out: open ? pushed : 1

    signal closeRequested()
    signal swiped(bool left) // A drag that has not closed it.

    Behavior on out {
        enabled: !drag.active

        NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
    }

    visible: open || out < 1
    enabled: open

    MouseArea {
        anchors.fill: parent
        onClicked: view.closeRequested()
        onWheel: wheel => wheel.accepted = true
    }

    MouseArea {
        x: Math.round(-view.out * width)
        width: view.panelWidth
        height: view.height

        DragHandler {
            id: drag

            property real travelled: 0

            target: null
            yAxis.enabled: false
            onActiveTranslationChanged: if (active) travelled = activeTranslation.x
            onActiveChanged: {
                if (active) return
                if (view.out > 0.25 && centroid.velocity.x <= 0) view.closeRequested()
                else if (Math.abs(travelled) > 48) view.swiped(travelled < 0)
            }
        }

        EdgeShadow { opacity: Math.min(1, 4 * (1 - view.out)) }
        Loader { id: loader; anchors.fill: parent; active: view.visible; focus: true }
    }
}
