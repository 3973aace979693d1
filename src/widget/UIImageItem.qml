// A cover: the picture of a picture string, or the no-cover picture for an empty one.
// Covers of one `heroTag` move from page to page.
import QtQuick
import Qoru.Widget

Item {
    id: root

    property alias cover: picture.source
    property alias radius: picture.radius
    property alias fit: picture.fit
    property alias decrypt: picture.decrypt
    property alias heroTag: hero.tag
    readonly property alias flying: hero.flying

    implicitWidth: 240
    implicitHeight: 240

    Hero {
        id: hero

        anchors.fill: parent
        duration: Theme.smooth

        UIFadeInImage {
            id: picture

            emptyAsset: ":/assets/nocover.jpg"
        }
    }
}
