// An item as a row: a small cover, and beside it what the item is or, for a favorite, how far it is read.
import QtQuick
import QtQuick.Layouts
import Qoru.Common
import Qoru.Widget

Item {
    id: row

    required property var item
    property bool isFavorite: false
    property bool siteNameVisible: false

    component Line: AppText {
        width: parent.width
        color: Theme.secondaryText
        font.pixelSize: 13
        maximumLineCount: 1
    }

    implicitHeight: 110

    ItemCover { id: cover; width: 80; height: 110; item: row.item }

    Column {
        anchors { left: cover.right; leftMargin: 12; right: parent.right }
        spacing: 3

        ItemName {
            item: row.item
            lines: row.isFavorite ? 2 : 1
            marksUpdate: row.isFavorite

            Badge {
                Layout.maximumWidth: 80
                visible: row.siteNameVisible && text !== ""
                text: row.item.siteName ?? ""
                color: Theme.primaryContainer
                textColor: Theme.primaryContainerText
            }
        }

        Line { text: row.item.durChapter ?? "" }
        Line { text: (row.isFavorite ? row.item.progress : row.item.authorsAndTags) ?? ""; color: Theme.secondary }

        Line {
            readonly property string latest: row.isFavorite ? row.item.latestChapter ?? "" : ""

            text: !row.isFavorite ? row.item.description ?? "" : latest === "" ? "" : "新·" + latest
            wrapMode: row.isFavorite ? Text.NoWrap : Text.Wrap
            maximumLineCount: row.isFavorite ? 1 : 2
        }
    }
}
