// An item as a block: its name over a cover as wide as the list.
import QtQuick
import Qoru.Common
import Qoru.NetImage
import Qoru.Widget

Column {
    id: block

    required property var item
    property bool isFavorite: false

    spacing: 8

    ItemName { item: block.item; lines: 2; marksUpdate: block.isFavorite }
    ItemCover { width: parent.width; height: 200; item: block.item; fit: BoxFit.Contain }

    AppText {
        width: parent.width
        visible: text !== ""
        text: (block.isFavorite ? block.item.progress : block.item.description) ?? ""
        color: Theme.secondaryText
        font.pixelSize: 13
        wrapMode: Text.Wrap
        maximumLineCount: 5
    }
}
