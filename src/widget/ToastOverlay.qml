// Shows the messages of a ToastQueue, white on black in the middle of the window, fading in and out.
// While a dialog or sheet is open a message stands beside it, where it covers none of its buttons.
import QtQuick
import Qoru.Widget

Item {
    id: overlay

    required property NavigatorView navigator

    readonly property RouteView topView: navigator.topView
    readonly property Item keepClear: topView ? topView.keepClear : null
    readonly property int gap: 8

    // The free band beside the open dialog that the message fits best, else the top of the window, which
    // only a tall dialog reaches and never with its buttons; without a dialog, the whole window.
    readonly property rect room: {
        if (!keepClear) return Qt.rect(0, 0, width, height)
        // Read, so that the room follows the dialog while it comes in.
        void [topView.presence, keepClear.x, keepClear.y, keepClear.width, keepClear.height]
        const dialog = keepClear.mapToItem(overlay, 0, 0, keepClear.width, keepClear.height)
        const below = dialog.y + dialog.height
        const right = dialog.x + dialog.width
        const bands = [
            Qt.rect(0, 0, width, dialog.y), Qt.rect(0, below, width, height - below),
            Qt.rect(0, 0, dialog.x, height), Qt.rect(right, 0, width - right, height)
        ].filter(band => band.width >= box.width + 2 * gap && band.height >= box.height + 2 * gap)
        if (bands.length === 0) return Qt.rect(0, 0, width, box.height + 2 * gap)
        return bands.reduce((best, band) => band.width * band.height > best.width * best.height ? band : best)
    }

    ToastQueue { id: queue }

    Rectangle {
        id: box

        x: Math.round(overlay.room.x + (overlay.room.width - width) / 2)
        y: Math.round(overlay.room.y + (overlay.room.height - height) / 2)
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
