// The reader's settings: the measures of the page, how it turns, its theme, and the way to the rest.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

ReaderSheet {
    id: sheet

    required property ReaderSettingsController controller

    component Line: RowLayout {
        property alias caption: label.text

        width: parent.width
        height: 40
        spacing: 4

        AppText { id: label; Layout.preferredWidth: 46; color: ReaderStyle.barTextColor }
    }

    component SheetButton: Pressable {
        id: button

        property bool selected: false

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 28
        radius: 5
        highlight: selected ? ReaderStyle.barAccentColor : ReaderStyle.barTextColor
        Accessible.checked: selected

        background: Rectangle {
            radius: button.radius
            color: Qt.alpha(button.highlight, button.selected ? 0.12 : 0)
            border.color: Qt.alpha(button.highlight, button.selected ? 1 : 0.3)
        }

        contentItem: AppText { text: button.text; color: button.highlight; font.pixelSize: 13; horizontalAlignment: Text.AlignHCenter }
    }

    scrim: sheet.controller.dims ? "#1F000000" : "transparent"

    Grid {
        id: grid

        width: parent.width
        columns: 2
        columnSpacing: width < 400 ? 20 : 64

        Repeater {
            model: sheet.controller.measures.rows

            AdjustRowEdit {
                width: Math.floor((grid.width - grid.columnSpacing) / 2)
                height: 40
                table: sheet.controller.measures
                labelWidth: Math.max(62, width - 140)
                color: ReaderStyle.barTextColor
            }
        }
    }

    Line {
        caption: "翻页"

        Repeater {
            model: sheet.controller.pageSwitches.rows

            SheetButton {
                required property int index
                required property string label
                required property bool isOn

                text: label
                selected: isOn
                onClicked: sheet.controller.pageSwitches.choose(index)
            }
        }
    }

    Line {
        caption: "主题"
        height: 76

        AppListView {
            objectName: "themes"
            Layout.fillWidth: true
            implicitHeight: 64
            orientation: ListView.Horizontal
            spacing: 4
            cacheBuffer: 2000
            model: sheet.controller.themes.rows

            delegate: ThemeSelectedButton {
                required property int index

                objectName: "theme" + index
                onClicked: sheet.controller.themes.choose(index)
            }
        }
    }

    Line {
        caption: "其他"

        SheetButton {
            text: "背景"
            onClicked: backgroundMenu.open()

            AppMenu {
                id: backgroundMenu

                y: -height - 4

                AppMenuItem { text: "背景颜色"; iconName: "color_lens"; onTriggered: sheet.controller.chooseBackgroundColor() }
                AppMenuItem { text: "背景图像"; iconName: "image"; onTriggered: sheet.controller.chooseBackgroundPicture() }
                AppMenuItem { text: "背景像填充样式"; iconName: "style"; onTriggered: sheet.controller.chooseBackgroundFit() }
                AppMenuItem { text: "背景图像蒙板"; iconName: "masks"; onTriggered: sheet.controller.chooseBackgroundFilter() }
                AppMenuItem { text: "清除背景图像"; iconName: "hide_image"; onTriggered: sheet.controller.clearBackgroundPicture() }
            }
        }

        SheetButton {
            text: "文字"
            onClicked: textMenu.open()

            AppMenu {
                id: textMenu

                y: -height - 4

                AppMenuItem { text: "字体"; iconName: "title"; onTriggered: sheet.controller.chooseFont() }
                AppMenuItem { text: "文字颜色"; iconName: "color_lens"; onTriggered: sheet.controller.chooseFontColor() }
            }
        }

        SheetButton { text: "更多..."; onClicked: sheet.controller.showMoreOptions() }
    }
}
