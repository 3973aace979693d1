// An item in a grid: its cover over its name and, for a favorite, how far it is read.
import QtQuick
import Qoru.Common
import Qoru.Widget

Item {
    id: tile

    required property var item
    property bool isFavorite: false
    property bool selected: false
    property alias fit: cover.fit

    ItemCover {
        id: cover
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: texts.top; bottomMargin: 5 }
        item: tile.item
    }

    Loader {
        anchors.fill: cover
        active: tile.selected
        sourceComponent: Rectangle {
            radius: cover.radius
            color: "#78000000"

            Rectangle {
                anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
                width: 20
                height: 20
                radius: 10
                color: Theme.primary

                Icon { anchors.centerIn: parent; name: "check"; size: 14; color: Theme.primaryText }
            }
        }
    }

    Badge {
        anchors { right: cover.right; top: cover.top; margins: 5 }
        visible: tile.isFavorite && (tile.item.updateFlag ?? false)
        text: "更新"
    }

    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }

        AppText {
            width: parent.width
            text: tile.item.name ?? ""
            font.pixelSize: tile.width < 100 ? Theme.captionSize : Theme.bodySize
            font.bold: tile.isFavorite
            maximumLineCount: 1
        }

        AppText {
            width: parent.width
            visible: tile.isFavorite
            text: tile.item.progress ?? ""
            color: Theme.secondary
            font.pixelSize: tile.width < 100 ? 11 : 13
        }
    }
}
