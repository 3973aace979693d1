// A dialog in the middle of the window: `title`, `message`, its children in a scrolling Column (give
// them `width: parent.width`), and its `actions`. It is the view of an overlay's controller.
//
//     AppDialog {
//         id: dialog
//         required property GroupController controller
//         title: "选择分组"
//         actions: [DialogButton { text: "关闭"; onClicked: dialog.back() }, DialogButton { ... }]
//     }
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

ModalView {
    id: dialog

    default property alias content: column.data
    property string title
    property string message
    property alias actions: buttons.data
    property real preferredWidth: 300
    property real contentPadding: Theme.margin // Beside the children; 0 suits ListTiles.
    property bool stacked: buttons.visibleChildren.length > 3 // The actions under each other.

    keepClear: panel

    component Heading: AppText {
        width: parent.width
        leftPadding: Theme.margin
        rightPadding: Theme.margin
        visible: text !== ""
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Panel {
        id: panel
        x: Math.round((dialog.width - width) / 2)
        y: Math.round((dialog.height - height) / 2 + (1 - dialog.presence) * 12)
        width: Math.min(dialog.preferredWidth, dialog.width - 2 * Theme.margin)
        height: body.height + buttons.height
        opacity: dialog.presence
        border { width: Theme.dark ? 1 : 0; color: Qt.tint(Theme.raisedSurface, Theme.divider) } // Sets it off from a sheet.

        AppFlickable {
            id: body
            width: parent.width
            height: Math.min(contentHeight, dialog.height - 48 - buttons.height)
            contentHeight: all.height

            Column {
                id: all
                width: parent.width
                topPadding: dialog.title === "" && dialog.message === "" ? 12 : 20
                bottomPadding: dialog.contentPadding > 0 ? 18 : 12
                spacing: 8

                Heading { text: dialog.title; font.pixelSize: Theme.titleSize; font.bold: true }
                Heading { text: dialog.message; font.pixelSize: 13; color: Theme.secondaryText }

                Column {
                    id: column
                    x: dialog.contentPadding
                    width: parent.width - 2 * x
                    visible: children.length > 0
                    spacing: dialog.contentPadding > 0 ? 10 : 0
                }
            }
        }

        GridLayout {
            id: buttons
            y: body.height
            width: parent.width
            flow: dialog.stacked ? GridLayout.TopToBottom : GridLayout.LeftToRight
            rowSpacing: 0
            columnSpacing: 0
        }
    }
}
