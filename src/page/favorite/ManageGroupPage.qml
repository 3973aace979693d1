// The favorite groups: a click chooses the one that the shelf shows.
import QtQuick
import Qoru.Common
import Qoru.Favorite
import Qoru.Widget

AppPage {
    id: page

    required property ManageGroupPageController controller

    component GroupTile: ListTile {
        id: tile

        divider: true

        Icon { visible: tile.selected; name: "check"; size: 20; color: Theme.primary }
    }

    title: "管理分组"

    ScrollColumn {
        id: form
        anchors.fill: parent

        GroupedSection {
            footer: page.controller.groups.length > 0 ? "向左滑动或右键单击分组可以删除。" : ""

            GroupTile {
                text: "所有收藏"
                iconName: "favorite_border"
                selected: page.controller.showsAll
                onClicked: page.controller.selectAll()
            }

            Repeater {
                model: page.controller.groups

                SwipeRow {
                    id: row

                    required property string modelData

                    actions: SwipeAction {
                        width: Math.min(row.width / 2, 120)
                        text: "删除"
                        iconName: "delete"
                        onClicked: page.controller.deleteGroup(row.modelData)
                    }

                    GroupTile {
                        leftPadding: Theme.margin + row.offset // The name stays in sight beside its action.
                        text: row.modelData
                        iconName: "folder_open"
                        selected: row.modelData === page.controller.current
                        onClicked: page.controller.selectGroup(row.modelData)
                        onLongPressed: row.open()
                    }

                    Connections {
                        target: form
                        function onContentYChanged() { row.opened = false }
                    }
                }
            }

            NewGroupButton { onClicked: page.controller.newGroup() }
        }
    }
}
