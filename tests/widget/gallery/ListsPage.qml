// Tabs with a refreshing list of swipe rows, a grid, and a failure.
import QtQuick
import Qoru.Gallery
import Qoru.Widget

AppPage {
    id: page

    required property GalleryController controller
    property int tab: 0

    title: "一个名字长得在窄窗口里放不下的站点的发现页面"
    actions: AppBarAction { text: "搜索"; iconName: "search" }
    tabs: AppTabBar {
        titles: ["列表", "网格", "出错", "最近更新", "人气排行榜", "完结", "最后一个"]
        currentIndex: page.tab
        onChosen: index => page.tab = index
    }

    KeepAliveWidget {
        current: page.tab === 0

        RefreshView {
            controller: page.controller.refresher
            list: rows
            refreshOnStart: true

            AppListView {
                id: rows
                anchors.fill: parent
                model: page.controller.rows
                reuseItems: true

                delegate: SwipeRow {
                    id: row

                    required property string name

                    actions: [
                        SwipeAction { text: "置顶"; iconName: "vertical_align_top"; color: Theme.blue },
                        SwipeAction { text: "删除"; iconName: "delete"; onClicked: page.controller.note("delete " + row.name) }
                    ]

                    ListTile { text: row.name; onClicked: page.controller.note(text); onLongPressed: row.open() }
                }
            }
        }
    }

    KeepAliveWidget {
        current: page.tab === 1

        RefreshView {
            controller: page.controller.refresher
            list: grid

            AppGridView {
                id: grid
                anchors.fill: parent
                model: page.controller.rows
                maximumTileWidth: 120
                aspectRatio: 0.65

                delegate: Chip {
                    required property string name

                    width: grid.tileWidth
                    height: grid.tileHeight
                    radius: 3
                    text: name
                }
            }
        }
    }

    KeepAliveWidget {
        current: page.tab === 2

        StatusView { failed: true; text: "加载失败"; detail: "连接请求超时!"; actionText: "重试" }
    }
}
