// All chapters of the detail page's item, by road when it has roads.
import QtQuick
import Qoru.Common
import Qoru.Detail
import Qoru.Widget

AppSheet {
    id: drawer

    required property DetailController controller

    title: "章节目录"
    edge: Qt.RightEdge
    extent: 360

    ChapterRoadsView {
        anchors.fill: parent
        roads: drawer.controller.roads
        loading: drawer.controller.chapterLoading
        onChosen: row => drawer.controller.openChapter(row)
    }
}
