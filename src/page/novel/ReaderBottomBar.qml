// The chapter's slider between its neighbours, over the entries of the menu.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

ReaderBar {
    id: bar

    required property NovelPageProvider controller
    readonly property bool scrolls: controller.content === NovelPageProvider.Scroll

    component Entry: Pressable {
        id: entry

        property string iconName

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        padding: 8
        radius: Theme.radius
        highlight: ReaderStyle.barTextColor
        contentItem: IconText {
            text: entry.text
            iconName: entry.iconName
            iconSize: 25
            vertical: true
            color: ReaderStyle.barTextColor
            font.pixelSize: Theme.captionSize
        }
    }

    height: rows.height + 18

    ColumnLayout {
        id: rows

        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: Math.min(bar.width - 36, Theme.contentWidth)
        spacing: 4

        RowLayout {
            spacing: 4

            AppButton {
                text: "上一章"
                color: ReaderStyle.barTextColor
                onClicked: bar.controller.chooseChapter(bar.controller.durChapterIndex - 1)
            }

            ReaderSlider {
                id: slider

                objectName: "chapterSlider"
                Layout.fillWidth: true
                to: bar.scrolls ? 10 : Math.max(bar.controller.pageFlow.pageCount - 1, 1)
                stepSize: 1
                onMoved: bar.controller.seekPage(value)

                // On release the thumb goes back to where the reader is.
                Binding on value {
                    when: !slider.pressed
                    value: bar.scrolls ? 1 : bar.controller.pageFlow.currentPage - 1
                    restoreMode: Binding.RestoreNone
                }
            }

            AppButton {
                text: "下一章"
                color: ReaderStyle.barTextColor
                onClicked: bar.controller.chooseChapter(bar.controller.durChapterIndex + 1)
            }
        }

        RowLayout {
            spacing: 4

            Entry { text: "目录"; iconName: "format_list_bulleted"; onClicked: bar.controller.openDrawer(NovelPageProvider.ChaptersTab) }
            Entry { text: "书签"; iconName: "bookmark_border"; onClicked: bar.controller.openDrawer(NovelPageProvider.BookmarksTab) }
            Entry { text: "换源"; iconName: "swap_horiz"; onClicked: bar.controller.changeSource() }
            Entry { text: "设置"; iconName: "settings"; onClicked: bar.controller.showSetting() }
        }
    }
}
