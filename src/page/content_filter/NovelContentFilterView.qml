// The text filters, each with its switch. A row shows its actions when it is clicked or dragged aside.
import QtQuick
import Qoru.ContentFilter
import Qoru.Widget

AppPage {
    id: page

    required property ContentFilterController controller

    signal dismissActions()

    title: "内容过滤"
    actions: AppBarAction { text: "添加"; iconName: "add"; onClicked: page.controller.add() }

    DamagedNotice {
        id: damaged
        anchors { top: parent.top; topMargin: visible ? 8 : 0; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 16, Theme.contentWidth)
        records: page.controller.damaged
    }

    AppListView {
        id: list

        anchors { left: parent.left; right: parent.right; top: damaged.bottom; bottom: parent.bottom; topMargin: damaged.visible ? 8 : 0 }
        model: page.controller.filters
        onContentYChanged: page.dismissActions()

        TapHandler { onTapped: page.dismissActions() }

        delegate: Item {
            id: entry

            required property int index
            required property string src
            required property string to
            required property bool enable
            required property bool pinned

            width: list.width
            height: row.height

            Connections {
                target: page
                function onDismissActions() { row.opened = false }
            }

            Rectangle { anchors.fill: row; color: Theme.surface }

            SwipeRow {
                id: row

                x: Math.round((entry.width - width) / 2)
                width: Math.min(entry.width, Theme.contentWidth)

                // Together half of the row.
                readonly property real actionWidth: Math.round(width / 6)

                actions: [
                    SwipeAction {
                        width: row.actionWidth
                        text: entry.pinned ? "取消置顶" : "置顶"
                        iconName: "push_pin"
                        color: Theme.blue
                        onClicked: page.controller.togglePin(entry.index)
                    },
                    SwipeAction {
                        width: row.actionWidth
                        text: "编辑"
                        iconName: "edit"
                        color: Theme.green
                        onClicked: page.controller.edit(entry.index)
                    },
                    SwipeAction {
                        width: row.actionWidth
                        text: "删除"
                        iconName: "delete"
                        onClicked: page.controller.remove(entry.index)
                    }
                ]

                ListTile {
                    height: 56
                    leftPadding: Theme.margin + row.offset // The filter stays in sight beside its actions.
                    text: entry.src
                    value: entry.to
                    divider: entry.index < list.count - 1
                    onClicked: row.open()
                    onLongPressed: row.open()

                    // At the end, so that pinned and other filters start in one column.
                    Icon { visible: entry.pinned; height: 28; name: "push_pin"; size: 16; color: Theme.secondaryText }

                    AppSwitch {
                        objectName: "enable"
                        Accessible.name: entry.src
                        selected: entry.enable
                        onClicked: page.controller.toggleEnable(entry.index)
                    }
                }
            }
        }
    }

    StatusView {
        visible: list.count === 0
        iconName: "filter_alt"
        text: "暂无过滤内容"
        detail: "添加后，所有书籍正文中的这段文字都会被替换"
    }
}
