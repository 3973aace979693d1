// The group picker of a favorite button.
import QtQuick
import Qoru.Common
import Qoru.Widget

AppDialog {
    id: dialog

    required property ManageGroupController controller

    title: "选择分组"
    preferredWidth: 320
    contentPadding: 0
    actions: [
        DialogButton { text: "收藏"; preferred: true; focus: true; onClicked: dialog.controller.favorite() },
        DialogButton { text: "取消收藏"; destructive: true; onClicked: dialog.controller.unfavorite() },
        DialogButton { text: "关闭"; highlight: Theme.secondaryText; onClicked: dialog.back() }
    ]

    // A list of its own height, which scrolls when the groups are many.
    AppListView {
        width: parent.width
        height: 300
        model: dialog.controller.groups
        header: Divider {}

        delegate: ListTile {
            required property string name
            required property bool marked

            text: name
            selected: marked
            divider: true
            iconName: marked ? "check_circle" : "radio_button_unchecked"
            iconColor: marked ? Theme.primary : Theme.outline
            Accessible.role: Accessible.CheckBox
            Accessible.checked: marked
            onClicked: dialog.controller.toogleSelect(name)
        }

        footer: Column {
            width: parent ? parent.width : 0
            topPadding: 8

            NewGroupButton { onClicked: dialog.controller.newGroup() }
            Divider {}
        }
    }
}
