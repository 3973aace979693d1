// The way back, the chapter's name and the overflow menu.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

ReaderBar {
    id: bar

    required property NovelPageProvider controller

    component BarButton: IconButton {
        implicitHeight: 44
        iconSize: 20
        color: ReaderStyle.barTextColor
    }

    atTop: true
    height: 52

    RowLayout {
        anchors { fill: parent; leftMargin: 4; rightMargin: 10 }
        spacing: 0

        BarButton { objectName: "back"; text: "返回"; iconName: "arrow_back"; onClicked: bar.controller.close() }

        AppText {
            Layout.fillWidth: true
            text: bar.controller.durChapter
            color: ReaderStyle.barTextColor
            font.pixelSize: 18
        }

        BarButton { text: "朗读"; iconName: "headset"; color: ReaderStyle.barAccentColor; onClicked: bar.controller.readAloud.speak() }

        BarButton {
            text: "更多"
            iconName: "more_horiz"
            color: ReaderStyle.barAccentColor
            menu: AppMenu {
                AppMenuItem { text: "添加书签"; iconName: "bookmark_border"; onTriggered: bar.controller.bookmarks.addBookmark() }
                AppMenuItem { text: "复制原地址"; iconName: "content_copy"; onTriggered: bar.controller.copyChapterUrl() }
                AppMenuItem { text: "刷新内容"; iconName: "refresh"; onTriggered: bar.controller.reloadChapter() }
                AppMenuItem { text: "内容过滤"; iconName: "filter_alt"; onTriggered: bar.controller.editFilters() }
                AppMenuItem {
                    text: "进入复制模式"
                    iconName: "layers"
                    selected: bar.controller.selection.useSelectableText
                    onTriggered: bar.controller.selection.useSelectableText = !selected
                }
                AppMenuItem { text: "翻页区域"; iconName: "grid_on"; onTriggered: bar.controller.editTapZones() }
            }
        }
    }
}
