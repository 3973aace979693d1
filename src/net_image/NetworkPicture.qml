// A picture from a site, or an inline one, that fades in over its placeholder. Its parent gives it
// its size. PictureItem describes the properties.
import QtQuick
import Qoru.NetImage

Item {
    id: root

    property alias source: picture.source
    property alias emptyAsset: picture.emptyAsset
    property alias fit: picture.fit
    property alias radius: picture.radius
    property alias decrypt: picture.decrypt
    property alias cacheManager: picture.cacheManager

    // Both fill the view. The placeholder can show `progress` while `downloading`.
    property alias placeholder: waiting.sourceComponent
    property alias errorView: failure.sourceComponent

    readonly property alias status: picture.status
    readonly property alias naturalSize: picture.naturalSize
    readonly property alias downloading: picture.downloading
    readonly property alias progress: picture.progress
    readonly property alias onScreen: picture.onScreen

    function reload() {
        picture.reload();
    }

    Loader {
        id: waiting

        anchors.fill: parent
        active: opacity > 0 && !failure.active
    }

    PictureItem {
        id: picture

        anchors.fill: parent
        opacity: 0
        state: status !== PictureItem.Ready ? "" : awaited ? "arrived" : "shown"
        states: [
            State {
                name: "shown"
                PropertyChanges { target: picture; opacity: 1 }
                PropertyChanges { target: waiting; opacity: 0 }
            },
            State { name: "arrived"; extend: "shown" }
        ]
        transitions: Transition {
            to: "arrived"
            NumberAnimation { target: picture; property: "opacity"; duration: 500; easing.type: Easing.InQuad }
            NumberAnimation { target: waiting; property: "opacity"; duration: 1000; easing.type: Easing.OutQuad }
        }
    }

    Loader {
        id: failure

        anchors.fill: parent
        active: picture.status === PictureItem.Error
    }
}
