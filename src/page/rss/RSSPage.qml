// The web-page reader.
import QtQuick
import QtQuick.Layouts
import Qoru.Common
import Qoru.Rss
import Qoru.WebView
import Qoru.Widget

AppPage {
    id: page

    required property RssController controller
    readonly property ChapterReader chapters: controller.reader.chapters

    title: chapters.chapterName || chapters.itemName
    actions: ReaderButtons { reader: page.controller.reader }

    Item {
        anchors { fill: parent; bottomMargin: bar.height }

        Webview { anchors.fill: parent; visible: page.chapters.ready; focus: true; controller: page.controller.webview }

        ReaderStatus { chapters: page.chapters }
    }

    Rectangle {
        id: bar

        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.appBarHeight
        color: Theme.surface

        Divider {}

        ChapterStepper {
            anchors.centerIn: parent
            width: Math.min(bar.width - 16, Theme.contentWidth)
            chapters: page.chapters

            AppText {
                Layout.fillWidth: true
                text: page.chapters.count > 0 && !spinner.visible ? `${page.chapters.index + 1}/${page.chapters.count}` : ""
                color: Theme.secondaryText
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter

                Spinner { id: spinner; anchors.fill: parent; visible: page.chapters.ready && page.controller.pageLoading }
            }
        }
    }
}
