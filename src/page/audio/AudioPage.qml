// The cover of what the audio service plays, over its controls.
import QtQuick
import QtQuick.Layouts
import Qoru.Audio
import Qoru.Common
import Qoru.Playback
import Qoru.Widget

AppPage {
    id: page

    required property AudioPageController controller
    readonly property ChapterPlayback playback: controller.playback

    component Caption: AppText {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
    }

    title: playback.chapters.itemName
    actions: ReaderButtons { reader: page.controller.reader }
    // A failed chapter is tried again by 重试 alone.
    Keys.onSpacePressed: if (!playback.chapters.failed) playback.toggle()
    Keys.onLeftPressed: playback.stepBack()
    Keys.onRightPressed: playback.stepForward()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 480)
        height: Math.min(parent.height - 32, 620)
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, parent.height - 32, 320)
                height: width
                radius: 16
                color: Theme.surface
                visible: !page.playback.chapters.failed

                Shadow {}
                UIImageItem { anchors.fill: parent; radius: 16; cover: page.controller.cover; decrypt: page.controller.decrypt }
            }

            ReaderStatus { chapters: page.playback.chapters; visible: chapters.failed }
        }

        Caption { Layout.preferredHeight: 30; text: page.playback.chapters.chapterName; font.pixelSize: 18; font.bold: true }
        Caption { text: page.controller.origin; color: Theme.secondaryText; font.pixelSize: 13 }

        SeekBar { Layout.topMargin: 14; playback: page.playback }

        RowLayout {
            Layout.topMargin: 10
            Layout.alignment: Qt.AlignHCenter
            spacing: Math.min(28, (parent.width - 264) / 4)

            IconButton {
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                text: page.controller.repeatText
                iconName: page.controller.repeatIcon
                onClicked: page.controller.cycleRepeatMode()
            }

            IconButton {
                implicitHeight: 48
                enabled: page.playback.hasPrevious
                text: "上一集"
                iconName: "skip_previous"
                iconSize: 32
                color: Theme.text
                onClicked: page.playback.previous()
            }

            PlayButton {
                implicitHeight: 64
                iconSize: 36
                kind: AppButton.Filled
                enabled: !page.playback.chapters.failed
                playback: page.playback
            }

            IconButton {
                implicitHeight: 48
                enabled: page.playback.hasNext
                text: "下一集"
                iconName: "skip_next"
                iconSize: 32
                color: Theme.text
                onClicked: page.playback.next()
            }

            SpeedButton { playback: page.playback }
        }

        Chip {
            Layout.topMargin: 20
            Layout.bottomMargin: 4
            Layout.alignment: Qt.AlignHCenter
            text: page.controller.skipText
            iconName: "content_cut"
            font.pixelSize: 13
            onClicked: page.controller.editSkip()
        }
    }
}
