// The bar under a RuleListView that is selecting: "全选", then its children.
import QtQuick
import QtQuick.Layouts
import Qoru.ManageSite
import Qoru.Widget

Rectangle {
    id: bar

    required property RuleList list
    default property alias buttons: buttonRow.data

    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    height: visible ? 56 : 0
    color: Theme.surface

    Divider {}

    RowLayout {
        anchors.centerIn: parent
        width: Math.min(bar.width - 2 * Theme.margin, Theme.contentWidth)

        AppCheckBox { text: "全选"; selected: bar.list.allSelected; onClicked: bar.list.toggleAll() }
        Item { Layout.fillWidth: true }
        Row { id: buttonRow; enabled: bar.list.selectedCount > 0; spacing: 2 }
    }
}
