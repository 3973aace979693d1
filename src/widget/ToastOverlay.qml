// Shows the messages of a ToastQueue, white on black in the middle of the window, fading in and out.
// While a dialog or sheet is open a message stands beside it, where it covers none of its buttons, and it
// never covers an item that is kept clear of it (`ToastPlacement.keepClear: true`).
import QtQuick
import Qoru.Widget

Item {
    id: overlay

    required property NavigatorView navigator

    readonly property RouteView topView: navigator.topView
    readonly property Item keepClear: topView ? topView.keepClear : null
    // Beside the open dialog where the message fits, else at the top of the window; and never over what
    // is kept clear of it, such as the text that it repeats.
    readonly property point place: {
        // Read, so that the place follows the dialog while it comes in, and what is kept clear as it moves.
        void [topView?.presence, keepClear?.x, keepClear?.y, keepClear?.width, keepClear?.height]
        void [placement.revision, queue.showing, width, height]
        return placement.place(overlay, Qt.size(box.width, box.height), keepClear)
    }

    ToastPlacement { id: placement }
    ToastQueue { id: queue }

    Rectangle {
        id: box
        objectName: "toast"

        x: overlay.place.x
        y: overlay.place.y
        width: Math.ceil(label.contentWidth) + 32
        height: label.height + 20
        radius: Theme.radius
        color: "#CC000000"
        border.color: Theme.dark ? "#40FFFFFF" : color
        opacity: queue.showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }

        AppText {
            id: label
            anchors.centerIn: parent
            width: Math.min(overlay.width - 80, 560)
            text: queue.text
            color: "white"
            font.pixelSize: 16
            wrapMode: Text.Wrap
            maximumLineCount: 12
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
