import QtQuick
import Qoru.EditSite
import Qoru.Widget

Item {
    id: view

    required property DiscoverTabs tabs

    ScrollColumn {
        anchors.fill: parent
        visible: repeater.count > 0

        GroupedSection {
            title: "发现页的分页"

            Repeater {
                id: repeater
                model: view.tabs.rows

                ListTile {
                    id: tile

                    required property int index
                    required property string name
                    required property string request

                    height: 58
                    rightPadding: 8
                    text: name
                    subtitle: request
                    subtitleLines: 1
                    onClicked: view.tabs.edit(index)

                    IconButton { text: "复制分页"; iconName: "content_copy"; iconSize: 18; onClicked: view.tabs.copy(tile.index) }
                    IconButton { text: "删除分页"; iconName: "delete"; iconSize: 20; onClicked: view.tabs.remove(tile.index) }
                }
            }
        }

        GroupedSection {
            ListTile { text: "添加分页"; iconName: "add"; color: Theme.primary; onClicked: view.tabs.add() }
        }
    }

    StatusView {
        visible: repeater.count === 0
        iconName: "explore"
        text: "还没有分页"
        detail: "每个分页是发现页上的一个标签，比如一个分类或榜单。"
        actionText: "添加分页"
        onActionClicked: view.tabs.add()
    }
}
