// The drawer's panel: the book's name over its chapters and its bookmarks.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

ReaderBackground {
    id: drawer

    required property NovelPageProvider controller

    // The theme's accent, in the shade that stands out from the page, which is light or dark by itself.
    readonly property color accent: (color.hslLightness < 0.5) === Theme.dark ? Theme.primary : Theme.inversePrimary

    component Line: Divider {
        Layout.fillWidth: true
        implicitHeight: 1 / Screen.devicePixelRatio
        color: Qt.alpha(ReaderStyle.textColor, 0.25)
    }

    component Heading: AppText {
        Layout.fillWidth: true
        leftPadding: Theme.margin
        rightPadding: Theme.margin
        color: ReaderStyle.textColor
    }

    component Tab: ColumnLayout {
        property real shift // To the right, in widths.

        x: Math.round(shift * width)
        width: parent.width
        height: parent.height
        visible: Math.abs(shift) < 1
        spacing: 0
    }

    component BottomButton: AppButton {
        Layout.fillWidth: true
        implicitHeight: 50
        horizontalPadding: 2
        font.pixelSize: drawer.width < 340 ? Theme.captionSize : Theme.bodySize
        radius: 0
        color: ReaderStyle.textColor
    }

    // On a dark page the shadow does not show where the panel ends.
    Rectangle { anchors.right: parent.right; width: 1; height: drawer.height; color: Qt.alpha(ReaderStyle.textColor, 0.12) }

    ColumnLayout {
        anchors { fill: parent; topMargin: 12 }
        spacing: 0

        Heading { text: drawer.controller.bookName; font.pixelSize: 18; ToastPlacement.keepClear: true }
        Heading {
            visible: text !== ""
            text: drawer.controller.authors
            font.pixelSize: Theme.captionSize
            ToastPlacement.keepClear: true
        }

        AppTabBar {
            Layout.topMargin: 8
            titles: ["目录", "书签"]
            currentIndex: drawer.controller.drawerTab
            color: drawer.accent
            idleColor: ReaderStyle.textColor
            onChosen: index => drawer.controller.drawerTab = index
        }

        Line {}

        Item {
            id: tabs

            property real position: drawer.controller.drawerTab

            Behavior on position { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic } }

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Tab {
                shift: NovelPageProvider.ChaptersTab - tabs.position

                UIChapterSelect {
                    id: chapters

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    focus: drawer.controller.drawerTab === NovelPageProvider.ChaptersTab
                    model: drawer.controller.chapters
                    durChapterIndex: drawer.controller.durChapterIndex
                    textColor: ReaderStyle.textColor
                    accent: drawer.accent
                    onChosen: index => drawer.controller.chooseChapter(index)

                    ReaderNotice { parent: chapters; visible: chapters.count === 0; iconName: "inbox"; text: "章节为空" }
                }

                Line {}

                RowLayout {
                    spacing: 0

                    BottomButton {
                        text: drawer.controller.caching.isCaching ? "停止缓存" : "全本缓存"
                        iconName: "cloud_download"
                        onClicked: drawer.controller.caching.toggle()
                    }

                    BottomButton { text: "导出已缓存"; iconName: "save_alt"; onClicked: drawer.controller.caching.exportAutoCache() }
                    BottomButton { text: "刷新章节"; iconName: "refresh"; onClicked: drawer.controller.reloadChapterList() }
                }
            }

            Tab {
                shift: NovelPageProvider.BookmarksTab - tabs.position

                BookmarkList {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    focus: drawer.controller.drawerTab === NovelPageProvider.BookmarksTab
                    bookmarks: drawer.controller.bookmarks
                }

                Line {}
                BottomButton { text: "添加书签"; iconName: "add"; onClicked: drawer.controller.bookmarks.addBookmark() }
            }
        }
    }
}
