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
        anchors.fill: parent
        padding: 20

        SelectableText {
            readonly property color linkColor: Theme.primary

            width: parent.width
            textFormat: TextEdit.MarkdownText
            onLinkColorChanged: page.controller.render(textDocument, linkColor)
            onLinkActivated: link => page.controller.openLink(link)
            Component.onCompleted: page.controller.render(textDocument, linkColor)
        }
    }
}
