// A Markdown document.
import QtQuick
import Qoru.About
import Qoru.Widget

AppPage {
    id: page

    required property DocumentController controller

    title: controller.title
    color: Theme.surface

    ScrollColumn {
        id: column

        anchors.fill: parent
        padding: 20

        SelectableText {
            id: document

            objectName: "document"
            readonly property color linkColor: Theme.primary

            width: parent.width
            textFormat: TextEdit.MarkdownText
            wrapMode: TextEdit.WordWrap
            onLinkColorChanged: page.controller.render(textDocument, linkColor)
            onLinkActivated: link => {
                const at = page.controller.openLink(textDocument, link)
                if (at >= 0) column.contentY = Math.min(column.verticalPadding + document.positionToRectangle(at).y, column.contentHeight - column.height)
            }
            Component.onCompleted: page.controller.render(textDocument, linkColor)
        }
    }
}
