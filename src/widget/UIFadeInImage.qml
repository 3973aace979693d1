// A picture through the shared picture cache: a faint box while it loads, with a ring while it
// downloads, and the box alone when it fails.
import QtQuick
import Qoru.NetImage
import Qoru.Widget

NetworkPicture {
    id: root

    component Backdrop: Rectangle {
        color: Qt.alpha(Theme.text, 0.05)
    }

    implicitWidth: 240
    cacheManager: PictureItem.Covers
    errorView: Backdrop { radius: root.radius }
    placeholder: Backdrop {
        radius: root.radius

        Loader {
            anchors.centerIn: parent
            active: root.downloading && root.onScreen
            sourceComponent: Column {
                spacing: 4

                ProgressRing {
                    width: 30
                    height: 30
                    lineWidth: 1
                    color: Theme.text
                    anchors.horizontalCenter: parent.horizontalCenter
                    value: root.progress
                }

                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Math.floor(Math.max(0, root.progress) * 100) + "%"
                    font.pixelSize: Theme.captionSize
                }
            }
        }
    }
}
