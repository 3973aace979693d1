// The cover over a blur of itself. It fades into the app bar as it shrinks from `fullHeight` to that.
import QtQuick
import Qt5Compat.GraphicalEffects
import Qoru.Detail
import Qoru.Widget

Rectangle {
    id: header

    required property DetailController controller
    required property real fullHeight
    readonly property real openness: Math.min(1, (height - Theme.appBarHeight) / (fullHeight - Theme.appBarHeight))

    color: Theme.appBar

    Item {
        anchors.fill: parent
        opacity: header.openness
        clip: true

        Item {
            anchors.centerIn: parent
            width: parent.width
            height: header.fullHeight
            scale: Math.max(1, header.height / height)

            // Blurred at a quarter of its size, which is cheaper and softer.
            UIImageItem {
                anchors.centerIn: parent
                width: Math.ceil(parent.width / scale)
                height: Math.ceil(parent.height / scale)
                scale: 4
                cover: header.controller.cover
                decrypt: header.controller.decrypt
                layer.enabled: true
                layer.effect: FastBlur { radius: 32 }
            }
        }

        // Darker under the bar, whose white text has to be read over any cover.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#99000000" }
                GradientStop { position: 0.4; color: "#33000000" }
            }
        }
    }

    // It marks the place of a cover that is loading or has failed, but not of one that flies in from the list.
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.margin }
        width: Math.round(height * 0.72)
        height: header.fullHeight - Theme.appBarHeight - Theme.margin - 8
        transformOrigin: Item.Bottom
        scale: header.openness
        opacity: Math.min(1, header.openness * 2)
        radius: 3
        color: slotCover.flying ? "transparent" : "#1FFFFFFF"

        Icon { visible: !slotCover.flying; anchors.centerIn: parent; name: "image"; size: 40; color: "#4DFFFFFF" }

        UIImageItem {
            id: slotCover
            anchors.fill: parent
            radius: 3
            cover: header.controller.cover
            decrypt: header.controller.decrypt
            heroTag: header.controller.heroTag
        }
    }
}
