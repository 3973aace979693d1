// Copy mode, over the pages: drags select, the selection has its toolbar, and the footer has the way out.
import QtQuick
import Qoru.Novel
import Qoru.Widget

ReaderGestures {
    id: view

    required property TextSelection selection
    required property real textBottom

    onDragStarted: position => selection.dragStart(position)
    onDragMoved: position => selection.dragUpdate(position)
    onDragEnded: selection.dragEnd()

    Item {
        y: ReaderStyle.headerHeight
        width: view.width
        height: view.textBottom - y
        clip: true

        HoverHandler { cursorShape: Qt.IBeamCursor }

        Repeater {
            model: view.selection.boxes.length

            Rectangle {
                required property int index
                readonly property rect box: view.selection.boxes[index] ?? Qt.rect(0, 0, 0, 0)

                x: Math.round(box.x)
                y: Math.round(box.y) - ReaderStyle.headerHeight
                width: Math.round(box.right) - x
                height: Math.round(box.bottom) - Math.round(box.y)
                color: Qt.alpha(Theme.blue, 0.3)
            }
        }
    }

    AppButton {
        x: Math.round(ReaderStyle.sidePadding) - leftPadding
        y: Math.min(view.textBottom - 1, view.height - height)
        implicitHeight: 25
        horizontalPadding: 5
        text: "退出复制模式"
        iconName: "close"
        iconSize: 16
        color: ReaderStyle.textColor
        font.pixelSize: Theme.captionSize
        onClicked: view.selection.useSelectableText = false
    }

    SelectionToolbar { selection: view.selection }
}
