// The fonts of the font folder, each with a sample.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

ReaderSheet {
    id: sheet

    required property FontFamilyProvider controller

    scrim: "transparent"
    sidePadding: 4

    RowLayout {
        width: parent.width - 12
        height: 40
        spacing: 10

        AppButton { text: "+ 导入字体"; color: ReaderStyle.barAccentColor; onClicked: sheet.controller.importFont() }
        Item { Layout.fillWidth: true }
        AppText { visible: sheet.controller.loading; text: "正在加载"; color: ReaderStyle.barTextColor }
        Spinner { visible: sheet.controller.loading; color: ReaderStyle.barTextColor }
    }

    Repeater {
        model: sheet.controller.fontFiles

        Pressable {
            id: entry

            required property int index
            required property string name
            required property string family
            required property bool selected

            width: parent?.width ?? 0
            height: 60
            horizontalPadding: 12
            radius: 7
            text: name
            highlight: selected ? ReaderStyle.barAccentColor : ReaderStyle.barTextColor
            Accessible.checked: selected
            onClicked: sheet.controller.choose(index)

            background: Item { Divider { inset: 12; color: Qt.alpha(ReaderStyle.barTextColor, 0.15) } }

            contentItem: RowLayout {
                Column {
                    Layout.fillWidth: true

                    AppText { width: parent.width; text: entry.name; color: entry.highlight; font { family: entry.family; pixelSize: 16 } }
                    AppText { width: parent.width; text: "这是一段测试文本"; color: Qt.alpha(ReaderStyle.barTextColor, 0.7); font.family: entry.family }
                }

                Icon { visible: entry.selected; name: "check"; size: 20; color: entry.highlight }
            }
        }
    }
}
