// The picture reader.
import QtQuick
import Qoru.Common
import Qoru.Manga
import Qoru.Widget

AppPage {
    id: page

    required property MangaController controller
    readonly property ChapterReader chapters: controller.reader.chapters
    readonly property bool scrolls: controller.direction === MangaController.Scroll
    // A chapter that has failed leaves nothing else to do.
    property real menuPresence: controller.showMenu || chapters.failed ? 1 : 0

    Behavior on menuPresence { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }

    barVisible: false
    Keys.onPressed: event => event.accepted = controller.pressKey(event.key, event.modifiers)

    Binding { target: page.controller; property: "viewSize"; value: Qt.size(page.width, page.height) }

    MouseArea { anchors.fill: parent; onClicked: mouse => page.controller.tap(mouse.x) }
    MangaScrollView { anchors.fill: parent; visible: page.chapters.ready && page.scrolls; controller: page.controller }
    MangaPager { anchors.fill: parent; visible: page.chapters.ready && !page.scrolls; controller: page.controller }
    ReaderStatus { chapters: page.chapters }

    Rectangle {
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 14; bottomMargin: 8 }
        width: info.width + 20
        height: 22
        radius: height / 2
        visible: page.controller.showsInfo && page.chapters.ready
        opacity: 1 - page.menuPresence
        color: Theme.scrim

        Row {
            id: info

            anchors.centerIn: parent
            spacing: 8

            AppText {
                width: Math.min(implicitWidth, page.width / 2)
                text: page.chapters.chapterName
                color: "white"
                font.pixelSize: Theme.captionSize
                maximumLineCount: 1
            }

            AppText {
                text: `${page.controller.current + 1}/${page.controller.count}`
                color: "white"
                font.pixelSize: Theme.captionSize
            }
        }
    }

    AppBar {
        y: Math.round((page.menuPresence - 1) * height)
        width: parent.width
        visible: page.menuPresence > 0
        title: page.chapters.chapterName || page.chapters.itemName
        backVisible: true
        actions: ReaderButtons { reader: page.controller.reader }
        onBack: page.back()
    }

    MangaBottomBar {
        y: Math.round(parent.height - page.menuPresence * height)
        width: parent.width
        visible: page.menuPresence > 0
        controller: page.controller
    }
}
