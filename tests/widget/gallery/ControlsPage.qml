// One of each control.
import QtQuick
import Qoru.Gallery
import Qoru.Widget

AppPage {
    id: page

    required property GalleryController controller
    property bool on: true
    property int choice: 0

    titleItem: SearchField {
        suffixIcon: "close"
        suffixText: "清除"
        onSuffixClicked: clear()
        onAccepted: page.controller.note("search " + text)
    }

    actions: AppBarAction {
        text: "更多"
        iconName: "more_horiz"
        menu: AppMenu {
            AppMenuItem { text: "刷新"; iconName: "refresh"; onTriggered: page.controller.note(text) }
            AppMenuItem { text: "<b>分组</b>"; iconName: "folder"; selected: true; onTriggered: page.controller.note(text) }
            AppMenuItem { text: "删除所有"; iconName: "delete"; destructive: true }
        }
    }

    ScrollColumn {
        anchors.fill: parent

        GroupedSection {
            title: "设置"
            footer: "这些设置立即生效。"

            ListTile {
                text: "显示类型"
                subtitle: "书架与搜索结果"
                iconName: "grid_view"
                value: "列表"
                chevron: true
                onClicked: page.controller.note("tap")
                onLongPressed: page.controller.note("long")
            }
            SwitchTile { text: "自动更新"; on: page.on; onClicked: page.on = !page.on }
            SwitchTile { text: "停止更新" }
            FieldTile { label: "代理"; placeholderText: "主机:端口" }
        }

        Flow {
            width: parent.width
            spacing: 8

            AppButton { text: "文字"; onClicked: page.controller.note(text) }
            AppButton { text: "色调"; kind: AppButton.Tonal; iconName: "add" }
            AppButton { text: "边框"; kind: AppButton.Outlined }
            AppButton { text: "实心"; kind: AppButton.Filled }
            AppButton { text: "禁用"; kind: AppButton.Filled; enabled: false }
            IconButton { text: "分享"; iconName: "share" }
            AppCheckBox { text: "多选"; selected: page.on }
            AppRadioButton { text: "单选" }
            DropDown { options: ["线路一", "线路二"]; currentIndex: page.choice; onChosen: index => page.choice = index }
            Chip { text: "玄幻"; selected: true }
            Chip { text: "都市" }
            Badge { text: "更新" }
            IconText { text: "目录"; iconName: "list"; vertical: true }
            ProgressRing { value: 0.7 }
        }

        AppSlider { width: parent.width; value: 0.4 }
        ProgressLine { width: parent.width; value: 0.6 }
        AppTextArea { width: parent.width; placeholderText: "规则" }

        SelectableText {
            width: parent.width
            text: "可以选择的简介"
            extraText: "搜索所选"
            onExtraTriggered: page.controller.note(selectedText)
        }
    }
}
