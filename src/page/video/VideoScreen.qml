// The picture with its controls, which fade while it plays and the mouse rests.
import QtQuick
import QtQuick.Layouts
import Qoru.Common
import Qoru.Playback
import Qoru.Player
import Qoru.Video
import Qoru.Widget

Rectangle {
    id: screen

    required property VideoPlayerController controller
    readonly property ChapterPlayback playback: controller.playback
    readonly property bool controlsWanted: !playback.playing || playback.waiting || awake.running || overControls.hovered
                                           || seekBar.pressed || !!speed.shownMenu?.visible

    component ScreenButton: IconButton {
        color: "white"
        iconSize: 24
    }

    color: "black"

    VideoView { objectName: "video"; anchors.fill: parent; player: screen.playback.player }

    Timer { id: awake; interval: 3000; running: true }

    MouseArea {
        property point rest

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: screen.controlsWanted ? Qt.ArrowCursor : Qt.BlankCursor
        onPositionChanged: rest = Qt.point(mouseX, mouseY)
        onRestChanged: awake.restart()
        onClicked: screen.playback.toggle()
    }

    Spinner { anchors.centerIn: parent; size: 32; color: "white"; visible: screen.playback.waiting }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: controls.height + 28
        opacity: screen.controlsWanted ? 1 : 0
        visible: opacity > 0
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.4; color: "#99000000" }
            GradientStop { position: 1; color: "#CC000000" }
        }
        Behavior on opacity { NumberAnimation { duration: Theme.smooth } }

        HoverHandler { id: overControls }
        MouseArea { anchors.fill: controls }

        ColumnLayout {
            id: controls
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8; bottomMargin: 4 }
            spacing: -4

            SeekBar {
                id: seekBar
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                playback: screen.playback
                color: "white"
                textColor: "white"
            }

            RowLayout {
                spacing: 2

                ScreenButton { enabled: screen.playback.hasPrevious; text: "上一集"; iconName: "skip_previous"; onClicked: screen.playback.previous() }
                PlayButton { playback: screen.playback; showsWaiting: false; color: "white"; iconSize: 28 }
                ScreenButton { enabled: screen.playback.hasNext; text: "下一集"; iconName: "skip_next"; onClicked: screen.playback.next() }

                AppText {
                    Layout.fillWidth: true
                    Layout.leftMargin: 6
                    text: screen.playback.chapters.chapterName
                    color: "white"
                    font.pixelSize: 13
                    maximumLineCount: 1
                }

                SpeedButton { id: speed; playback: screen.playback; color: "white" }

                ScreenButton {
                    text: screen.controller.fullScreen ? "退出全屏" : "全屏"
                    iconName: screen.controller.fullScreen ? "fullscreen_exit" : "fullscreen"
                    onClicked: screen.controller.toggleFullScreen()
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: screen.playback.chapters.failed
        color: Theme.page

        MouseArea { anchors.fill: parent }
        ReaderStatus { chapters: screen.playback.chapters }
    }
}
