// All chapters of the detail page's item, by road when it has roads.
import QtQuick
import Qoru.Common
import Qoru.Detail
import Qoru.Widget

AppSheet {
    id: drawer

    required property DetailController controller

    edge: Qt.RightEdge
    extent: 360

    Rectangle {
        id: band
        width: parent.width
        height: 35
        color: Qt.alpha(Theme.grey, 0.1)

        AppText {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            text: "章节目录"
            font.pixelSize: 18
            font.bold: true
        }

        IconButton {
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            implicitHeight: 32
            text: "关闭"
            iconName: "close"
            iconSize: 18
            onClicked: drawer.back()
        }
    }

    ChapterRoadsView {
        anchors { fill: parent; topMargin: band.height }
        roads: drawer.controller.roads
        loading: drawer.controller.chapterLoading
        onChosen: row => drawer.controller.openChapter(row)
    }
}
