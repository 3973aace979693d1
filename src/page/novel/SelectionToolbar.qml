// What can be done with the selected text. It stands over the selection, or else under it, or else within it.
import QtQuick
import Qoru.Novel
import Qoru.Widget

Rectangle {
    id: toolbar

    required property TextSelection selection

    readonly property rect around: selection.toolbarAnchor
    readonly property real gap: 8

    component Entry: AppButton {
        radius: 7
        color: "#F2F2F2"
    }

    x: Math.round(Math.max(gap, Math.min(around.x + (around.width - width) / 2, parent.width - width - gap)))
    y: Math.round(around.top >= height + 2 * gap ? around.top - height - gap
                : around.bottom + 2 * height <= parent.height ? around.bottom + gap
                : (parent.height - height) / 2)
    width: entries.width
    height: entries.height
    visible: around.height > 0
    radius: Theme.radius
    color: ReaderStyle.barColor
    border.color: Qt.alpha(ReaderStyle.barTextColor, 0.3)

    Shadow {}

    MouseArea { anchors.fill: parent; cursorShape: Qt.ArrowCursor }

    Row {
        id: entries

        padding: 3

        Entry { text: "复制"; onClicked: toolbar.selection.copy() }
        Entry { text: "全选"; onClicked: toolbar.selection.selectAll() }
        Entry { text: "过滤"; onClicked: toolbar.selection.doAddContentFilters() }
        Entry { text: "书签"; onClicked: toolbar.selection.doAddBookmark() }
        Entry { text: "朗读"; onClicked: toolbar.selection.doTTS() }
    }
}
