// A sheet at the bottom, or a drawer at the left or right `edge`; `extent` is how far it reaches in.
// With a `title` it has a heading and a close button. Its children fill the rest by their anchors.
// It is the view of an overlay's controller, or is shown by Dialogs::showView.
import QtQuick
import Qoru.Widget

ModalView {
    id: sheet

    default property alias content: body.data
    property string title
    property int edge: Qt.BottomEdge
    property real extent: edge === Qt.BottomEdge ? Math.round(height * 0.6) : 320
    property alias color: panel.color
    property alias radius: panel.radius
    readonly property real headingHeight: title === "" ? 0 : 52

    keepClear: panel

    Panel {
        id: panel

        readonly property bool atBottom: sheet.edge === Qt.BottomEdge
        readonly property real reach: Math.min(sheet.extent, (atBottom ? sheet.height : sheet.width) - 48)
        // It comes only the last stretch, fading in, so that a row is clicked where it is seen and will stay.
        readonly property real lag: Math.round((1 - sheet.presence) * Theme.arrivalDistance)

        x: atBottom ? Math.round((sheet.width - width) / 2) : sheet.edge === Qt.LeftEdge ? -lag : sheet.width - width + lag
        y: atBottom ? sheet.height - reach + lag : 0
        width: atBottom ? Math.min(sheet.width, 640) : reach
        height: atBottom ? reach + radius : sheet.height // The lower corners lie outside the window.
        radius: atBottom ? 12 : 0
        opacity: sheet.presence

        Item {
            width: parent.width
            height: sheet.headingHeight
            visible: height > 0
            ToastPlacement.keepClear: true

            AppText {
                anchors { fill: parent; leftMargin: Theme.margin; rightMargin: 52 }
                text: sheet.title
                font.pixelSize: 16
                font.bold: true
            }

            IconButton {
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: "关闭"
                iconName: "close"
                onClicked: sheet.back()
            }

            Divider { anchors.bottom: parent.bottom }
        }

        Item {
            id: body
            anchors { fill: parent; topMargin: sheet.headingHeight; bottomMargin: panel.radius }
        }
    }
}
