// An item's name in bold, followed by its update mark and its children.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

RowLayout {
    id: row

    required property var item
    property int lines: 1

    width: parent.width
    spacing: 8

    AppText {
        Layout.fillWidth: true
        text: row.item.name ?? ""
        font.pixelSize: Theme.labelSize
        font.bold: true
        wrapMode: row.lines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: row.lines
    }

    Badge { visible: row.item.updateFlag ?? false; text: "更新" }
}
