// Picks the group that the selected favorites move into.
import QtQuick
import Qoru.Common
import Qoru.Favorite
import Qoru.Widget

AppDialog {
    id: dialog

    required property MoveGroupController controller

    title: "选择分组"
    preferredWidth: 320
    contentPadding: 0
    actions: [
        DialogButton { text: "移动"; preferred: true; focus: true; onClicked: dialog.controller.move() },
        DialogButton { text: "关闭"; highlight: Theme.secondaryText; onClicked: dialog.back() }
    ]

    // A list of its own height, which scrolls when the groups are many.
    AppListView {
        width: parent.width
        height: 300
        model: dialog.controller.groups
        header: Divider {}

        delegate: ListTile {
            required property string modelData
            required property int index

            text: modelData
            selected: index === dialog.controller.groupValue
            divider: true
            iconName: selected ? "radio_button_checked" : "radio_button_unchecked"
            iconColor: selected ? Theme.primary : Theme.outline
            Accessible.role: Accessible.RadioButton
            Accessible.checked: selected
            onClicked: dialog.controller.groupValue = index
        }

        footer: Column {
            width: parent ? parent.width : 0
            topPadding: 8

            NewGroupButton { onClicked: dialog.controller.newGroup() }
            Divider {}
        }
    }
}
