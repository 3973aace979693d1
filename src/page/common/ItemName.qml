// An item's name in bold, followed by its update mark and its children. The mark is a favorite's: only for
// favorites does the update check keep it true.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

RowLayout {
    id: row

    required property var item
    property int lines: 1
    property bool marksUpdate: false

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

    Badge { visible: row.marksUpdate && (row.item.updateFlag ?? false); text: "更新" }
}
