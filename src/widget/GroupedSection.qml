// An inset card of rows (ListTile, SwitchTile, FieldTile), with an optional `title` and `footer`.
import QtQuick
import Qoru.Widget

Column {
    id: section

    default property alias rows: column.data
    property string title
    property string footer

    component Note: AppText {
        width: parent.width
        leftPadding: Theme.margin
        rightPadding: Theme.margin
        visible: text !== ""
        color: Theme.secondaryText
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }

    width: parent.width
    spacing: 6

    Note { text: section.title }

    Rectangle {
        width: parent.width
        height: column.height
        radius: Theme.radius
        color: Theme.surface

        Column { id: column; width: parent.width }
    }

    Note { text: section.footer; font.pixelSize: Theme.captionSize }
}
