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

    clip: true
    onTapped: position => controller.tap(position.x)
    onWheelTurned: forward => controller.turn(forward)
    onDragStarted: position => {
        slide.stop();
        shiftBeforeDrag = shift;
        dragOrigin = position.x;
    }
    onDragMoved: position => shift = shiftBeforeDrag + position.x - dragOrigin
    onDragEnded: velocity => {
        controller.swipe(shift - shiftBeforeDrag, velocity.x);
        slide.restart();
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
            x: Math.round((pictureIndex - pager.controller.current) * pager.step + pager.shift)
            width: pager.width
            height: pager.height
            fit: BoxFit.Contain
            decrypt: pager.controller.decryptor
        }
    }
}
