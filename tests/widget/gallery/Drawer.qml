// A drawer that borrows its page's controller.
import QtQuick
import Qoru.Gallery
import Qoru.Widget

AppSheet {
    id: drawer

    required property GalleryController controller

    title: "章节目录"
    edge: Qt.RightEdge

    ListTile { text: "第一章"; onClicked: drawer.controller.note(text) }
}
