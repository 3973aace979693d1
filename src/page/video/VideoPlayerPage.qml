// The video, with its episodes beside it or, in a narrow window, beneath it.
import QtQuick
import Qoru.Common
import Qoru.Playback
import Qoru.Video
import Qoru.Widget

AppPage {
    id: page

    required property VideoPlayerController controller
    readonly property ChapterPlayback playback: controller.playback
    readonly property bool wide: width >= 760

    title: playback.chapters.itemName
    barVisible: !controller.fullScreen
    actions: ReaderButtons { reader: page.controller.reader; chaptersVisible: false }
    Keys.onSpacePressed: playback.toggle()
    Keys.onLeftPressed: playback.stepBack()
    Keys.onRightPressed: playback.stepForward()

    Binding {
        target: page.Window.window
        property: "visibility"
        value: Window.FullScreen
        when: page.controller.fullScreen
    }

    VideoScreen {
        id: screen
        controller: page.controller
        width: page.wide && !page.controller.fullScreen ? parent.width - 280 : parent.width
        height: page.wide || page.controller.fullScreen ? parent.height
                                                        : Math.round(Math.min(Math.max(width * 9 / 16, 270), parent.height * 0.65))
    }

    Rectangle {
        x: page.wide ? screen.width : 0
        y: page.wide ? 0 : screen.height
        width: parent.width - x
        height: parent.height - y
        visible: !page.controller.fullScreen
        color: Theme.surface

        AppText { id: heading; x: Theme.margin; height: 44; text: "选集"; font.pixelSize: 16; font.bold: true }
        Divider { anchors.bottom: heading.bottom }

        ChapterRoadsView {
            anchors { fill: parent; topMargin: heading.height }
            roads: page.controller.roads
            loading: page.playback.chapters.loading && page.playback.chapters.count === 0
            onChosen: row => page.controller.openChapter(row)
        }
    }
}
