// The chapter's slider between its neighbours, over the choice of reading mode.
import QtQuick
import QtQuick.Layouts
import Qoru.Common
import Qoru.Manga
import Qoru.Widget

Panel {
    id: bar

    required property MangaController controller

    component Mode: Chip {
        required property int direction

        horizontalPadding: 10
        font.pixelSize: 13
        selected: bar.controller.direction === direction
        onClicked: bar.controller.direction = direction
    }

    height: rows.height + 16
    radius: 0
    color: Theme.surface

    Divider {}

    ColumnLayout {
        id: rows

        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: Math.min(bar.width - 16, Theme.contentWidth)
        spacing: 4

        ChapterStepper {
            // Read from right to left, the chapter runs that way too, with the next chapter at the left.
            LayoutMirroring.enabled: bar.controller.direction === MangaController.RightToLeft
            LayoutMirroring.childrenInherit: true
            chapters: bar.controller.reader.chapters

            AppSlider {
                objectName: "pictureSlider"
                Layout.fillWidth: true
                enabled: bar.controller.count > 1
                to: Math.max(bar.controller.count - 1, 1)
                stepSize: 1
                value: bar.controller.current
                onMoved: bar.controller.seek(Math.round(value))
            }

            AppText {
                Layout.minimumWidth: 44
                text: bar.controller.count > 0 ? `${bar.controller.current + 1}/${bar.controller.count}` : ""
                color: Theme.secondaryText
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
            }
        }

        RowLayout {
            Layout.leftMargin: 12
            Layout.preferredHeight: 40
            spacing: 6

            AppText { Layout.rightMargin: 4; text: "阅读模式"; color: Theme.secondaryText; font.pixelSize: 13 }
            Mode { text: "滚动模式"; direction: MangaController.Scroll }
            Mode { text: "普通模式"; direction: MangaController.LeftToRight }
            Mode { text: "日漫模式"; direction: MangaController.RightToLeft }
            Item { Layout.fillWidth: true }

            AppButton {
                visible: bar.controller.direction === MangaController.Scroll && bar.width > Theme.contentWidth
                text: bar.controller.landscape ? "竖屏" : "横屏"
                iconName: bar.controller.landscape ? "crop_portrait" : "crop_landscape"
                onClicked: bar.controller.landscape = !bar.controller.landscape
            }
        }
    }
}
