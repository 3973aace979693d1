// One row of an EditFields: its caption over a box with the text on one line, which opens the editor.
//
//     Repeater { model: controller.fields.rows; EditBuildItemToEdit { fields: page.controller.fields } }
import QtQuick
import Qoru.Common
import Qoru.Widget

Column {
    id: row

    required property EditFields fields
    required property int index
    required property string key
    required property string caption
    required property string preview

    width: parent ? parent.width : 0
    spacing: 6

    AppText { width: parent.width; leftPadding: Theme.margin; text: row.caption; color: Theme.secondaryText; font.pixelSize: 13 }

    Rectangle {
        width: parent.width
        height: box.height
        radius: Theme.radius
        color: Theme.surface

        ListTile {
            id: box
            objectName: "edit " + row.caption
            text: row.preview
            chevron: true
            divider: false
            Accessible.name: row.caption
            onClicked: row.fields.edit(row.index)
        }
    }
}
