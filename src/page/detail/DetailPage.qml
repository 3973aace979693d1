// One item: its cover, what is known about it, and the buttons that shelve and open it.
import QtQuick
import QtQuick.Layouts
import Qoru.Detail
import Qoru.Widget

AppPage {
    id: page

    required property DetailController controller

    component SearchableText: SelectableText {
        required property DetailController controller

        width: parent.width
        extraText: controller.searchEntry(selectedText)
        onExtraTriggered: controller.searchOnSite(selectedText)
    }

    component Chips: Item {
        id: chips

        required property DetailController controller
        property alias label: caption.text
        property alias entries: repeater.model

        width: parent.width
        height: flow.height
        visible: repeater.count > 0

        AppText { id: caption; width: 40; height: 30; color: Theme.secondaryText; font.pixelSize: 13 }

        Flow {
            id: flow
            anchors { left: caption.right; right: parent.right }
            spacing: 8

            Repeater {
                id: repeater

                Chip {
                    required property string modelData

                    text: modelData
                    maximumWidth: flow.width
                    font.pixelSize: 13
                    onClicked: chips.controller.searchOnSite(modelData)
                    onLongPressed: chips.controller.copy(modelData)
                }
            }
        }
    }

    component Card: GroupedSection {
        default property alias lines: lineColumn.data

        rows: Column {
            id: lineColumn
            x: Theme.margin
            width: parent.width - 2 * x
            topPadding: 14
            bottomPadding: 14
            spacing: 10
        }
    }

    showsMiniPlayer: true
    miniPlayerClearance: buttons.height
    barVisible: false

    ScrollColumn {
        id: body
        anchors { fill: parent; topMargin: Theme.appBarHeight; bottomMargin: buttons.height }
        padding: 12
        spacing: 12
        boundsBehavior: Flickable.DragOverBounds
        scroller.onRefreshRequested: page.controller.refreshItem()

        Item { width: parent.width; height: header.fullHeight - Theme.appBarHeight - body.padding }

        Card {
            SearchableText { controller: page.controller; text: controller.name; font.pixelSize: 18; font.bold: true }
            Chips { controller: page.controller; label: "ACT"; entries: controller.authors }
            Chips { controller: page.controller; label: "TAG"; entries: controller.tags }
        }

        Card {
            visible: page.controller.description !== ""

            AppText { text: "简介"; font.pixelSize: 16; font.bold: true }
            SearchableText { controller: page.controller; text: controller.description; color: Theme.secondaryText }
        }

        ChapterSummary { controller: page.controller }
    }

    DetailHeader {
        id: header
        width: parent.width
        height: Math.max(Theme.appBarHeight, fullHeight - body.contentY)
        fullHeight: Math.max(160, Math.round(page.height * 0.4))
        controller: page.controller
    }

    AppBar {
        width: parent.width
        color: header.openness > 0 ? "transparent" : Theme.appBar
        title: page.controller.title
        titleCentred: false
        backVisible: page.canGoBack
        onBack: page.back()

        actions: AppBarAction {
            text: "更多"
            iconName: "more_vert"

            menu: AppMenu {
                AppMenuItem { text: "刷新"; iconName: "refresh"; onTriggered: page.controller.refreshItem() }
                AppMenuItem { text: "编辑信息"; iconName: "edit"; onTriggered: page.controller.edit() }
                AppMenuItem { text: "反转目录"; iconName: "swap_vert"; onTriggered: page.controller.reversed() }
                AppMenuItem { text: "换源"; iconName: "send"; onTriggered: page.controller.changeSource() }
                AppMenuItem { text: "原始网址"; iconName: "share"; onTriggered: page.controller.openAddress() }
                AppMenuItem { text: "清理章节缓存"; iconName: "delete"; onTriggered: page.controller.deleteCache() }
            }
        }
    }

    Rectangle {
        id: buttons
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 60
        color: Theme.surface

        component BarButton: AppButton {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: 44
            font.pixelSize: 16
        }

        Divider {}

        RowLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * body.padding, Theme.contentWidth)
            spacing: 12

            BarButton {
                kind: AppButton.Tonal
                text: page.controller.favorite.isFavorite ? "移出收藏" : "加入收藏"
                iconName: page.controller.favorite.isFavorite ? "favorite" : "favorite_border"
                onClicked: page.controller.favorite.toggle()
            }
            BarButton {
                kind: AppButton.Filled
                text: page.controller.openText
                enabled: !page.controller.chapterLoading
                onClicked: page.controller.open()
            }
        }
    }
}
