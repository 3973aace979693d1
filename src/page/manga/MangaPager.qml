// The chapter's pictures as pages side by side, which follow a drag and slide into place.
import QtQuick
import Qoru.Manga
import Qoru.NetImage
import Qoru.Widget

ReaderGestures {
    id: pager

    required property MangaController controller
    readonly property real step: controller.direction === MangaController.RightToLeft ? -width : width
    property real shift: 0
    // A drag can begin while the pages still slide.
    property real shiftBeforeDrag: 0
    property real dragOrigin: 0
    property point panOrigin

    clip: true
    takesDoubleTap: true
    onTapped: position => controller.tap(position.x)
    onDoubleTapped: position => controller.doubleTap(mapFromItem(null, position))
    onWheelTurned: forward => controller.turn(forward)
    // An enlarged picture follows the drag; one that fits slides for a turn.
    onDragStarted: position => {
        slide.stop();
        shiftBeforeDrag = shift;
        dragOrigin = position.x;
        panOrigin = position;
    }
    onDragMoved: position => {
        if (controller.zoom > 1) {
            controller.panBy(Qt.point(position.x - panOrigin.x, position.y - panOrigin.y));
            panOrigin = position;
        } else {
            shift = shiftBeforeDrag + position.x - dragOrigin;
        }
    }
    onDragEnded: velocity => {
        if (shift !== shiftBeforeDrag)
            controller.swipe(shift - shiftBeforeDrag, velocity.x);
        slide.restart();
    }

    WheelHandler {
        acceptedModifiers: Qt.ControlModifier
        onWheel: event => pager.controller.zoomByWheel(event.angleDelta.y, Qt.point(event.x, event.y))
    }

    NumberAnimation { id: slide; target: pager; property: "shift"; to: 0; duration: Theme.smooth; easing.type: Easing.OutCubic }

    Connections {
        target: pager.controller

        function onTurned(side: int) {
            slide.stop();
            pager.shift = Math.max(-pager.width, Math.min(pager.shift + side * pager.width, pager.width));
            slide.start();
        }
    }

    Repeater {
        model: pager.visible ? pager.controller.nearby : null

        MangaPicture {
            readonly property bool current: pictureIndex === pager.controller.current
            readonly property real enlarged: current ? pager.controller.zoom : 1
            readonly property point corner: current ? pager.controller.zoomOffset : Qt.point(0, 0)

            x: Math.round((pictureIndex - pager.controller.current) * pager.step + pager.shift + corner.x)
            y: Math.round(corner.y)
            width: pager.width * enlarged
            height: pager.height * enlarged
            fit: BoxFit.Contain
            decrypt: pager.controller.decryptor
        }
    }
}
