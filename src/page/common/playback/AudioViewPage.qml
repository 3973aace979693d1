// The mini player. It floats over the pages that ask for it, and can be dragged out of the way.
import QtQuick
import QtQuick.Layouts
import Qoru.Common
import Qoru.Playback
import Qoru.Widget

Item {
    id: view

    required property AudioViewController controller
    readonly property ChapterReader chapters: controller.playback.chapters
    readonly property RouteView page: parent as RouteView
    readonly property real bottomMargin: (page ? page.miniPlayerClearance : 0) + 16
    // Clear of the bars at a page's top and of its controls at the bottom: its default place, the room's
    // bottom right corner, covers none of them.
    readonly property rect room: Qt.rect(12, 84, Math.max(1, width - card.width - 24),
                                         Math.max(1, height - card.height - 84 - bottomMargin))

    z: 10

    Pressable {
        id: card

        objectName: "miniPlayer"
        x: Math.round(view.room.x + view.controller.place.x * view.room.width)
        y: Math.round(view.room.y + view.controller.place.y * view.room.height)
        width: 248
        height: 52
        padding: 6
        radius: height / 2
        Accessible.name: "正在播放"
        onClicked: view.controller.openPage()

        background: Rectangle {
            radius: card.radius
            color: Theme.raisedSurface
            border.color: Theme.divider

            Shadow {}
        }

        contentItem: RowLayout {
            spacing: 0

            UIImageItem {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 20
                cover: view.controller.cover
                decrypt: view.controller.decrypt
            }

            Column {
                Layout.fillWidth: true
                Layout.leftMargin: 10
                Layout.rightMargin: 4

                AppText { width: parent.width; text: view.chapters.itemName; font.pixelSize: 13; font.bold: true; maximumLineCount: 1 }

                AppText {
                    width: parent.width
                    text: view.chapters.failed ? "加载失败" : view.chapters.chapterName
                    color: view.chapters.failed ? Theme.error : Theme.secondaryText
                    font.pixelSize: 11
                    maximumLineCount: 1
                }
            }

            PlayButton { playback: view.controller.playback; kind: AppButton.Tonal }
            IconButton { text: "停止播放"; iconName: "close"; iconSize: 18; onClicked: view.controller.stop() }
        }

        DragHandler {
            property point origin

            target: null
            onActiveChanged: origin = view.controller.place
            onActiveTranslationChanged: if (active) view.controller.moveTo(origin.x + activeTranslation.x / view.room.width,
                                                                           origin.y + activeTranslation.y / view.room.height)
        }
    }
}
