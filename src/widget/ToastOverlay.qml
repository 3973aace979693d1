// Shows the latest message of Utils::toast in the middle, for longer the longer it is.
import QtQuick
import Qoru.Widget

Item {
    id: overlay

    Connections {
        target: Toasts
        function onPosted(message) {
            label.text = message
            timer.restart()
        }
    }

    Timer { id: timer; interval: Toasts.showingTime(label.text) }

    Rectangle {
        anchors.centerIn: parent
        width: Math.ceil(label.contentWidth) + 32
        height: label.height + 20
        radius: Theme.radius
        color: "#CC000000"
        border.color: Theme.dark ? "#40FFFFFF" : color
        opacity: timer.running ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }

        AppText {
            id: label
            anchors.centerIn: parent
            width: Math.min(overlay.width - 80, 560)
            color: "white"
            font.pixelSize: 16
            wrapMode: Text.Wrap
            maximumLineCount: 12
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
