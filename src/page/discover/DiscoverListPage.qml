// The 发现 tab.
import QtQuick
import Qoru.Discover
import Qoru.Widget

AppPage {
    id: page

    required property DiscoverListModel controller
    readonly property real listWidth: Math.min(width, Theme.contentWidth)

    title: "发现"
    actions: AppBarAction {
        text: "站点类型"
        iconName: "apps"
        menu: AppMenu {
            width: 150

            Repeater {
                model: page.controller.typeLabels

                AppMenuItem {
                    required property int index
                    required property string modelData

                    text: modelData
                    selected: index - 1 === page.controller.selectedType
                    onTriggered: page.controller.select(index - 1)
                }
            }
        }
    }

    SearchField {
        id: field
        anchors { top: parent.top; topMargin: 12; horizontalCenter: parent.horizontalCenter }
        width: page.listWidth - 2 * Theme.margin
        height: 34
        text: page.controller.query
        placeholderText: "搜索名称或host或简介"
        font.pixelSize: Theme.bodySize
        suffixIcon: "cancel"
        suffixText: "清除"
        onTextEdited: page.controller.getRulesByName(text)
        onSuffixClicked: page.controller.getRulesByName("")
    }

    DamagedNotice {
        id: damaged
        anchors { top: field.bottom; topMargin: visible ? 8 : 0; horizontalCenter: parent.horizontalCenter }
        width: page.listWidth - 2 * Theme.margin
        records: page.controller.damaged
    }

    AppListView {
        id: sites
        anchors { left: parent.left; right: parent.right; top: damaged.bottom; topMargin: 8; bottom: parent.bottom }
        model: page.controller.shownRules

        delegate: Item {
            id: row

            required property var model

            width: sites.width
            height: tile.height

            ListTile {
                id: tile
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.listWidth
                verticalPadding: 9
                text: row.model.siteName ?? ""
                subtitle: row.model.host ?? ""
                font.pixelSize: Theme.bodySize
                font.bold: true
                divider: false
                leading: SiteIcon { source: row.model.icon ?? ""; siteType: row.model.siteType ?? -1 }
                onClicked: page.controller.open(row.model.index)
            }

            Divider {
                anchors.bottom: parent.bottom
                x: tile.x + 20
                width: tile.width - 40
                visible: row.model.index < sites.count - 1
            }
        }
    }

    Column {
        anchors.centerIn: sites
        width: page.listWidth
        visible: sites.count === 0

        Item {
            width: parent.width
            height: 120

            StatusView {
                iconName: page.controller.hasRules ? "search" : "explore"
                text: page.controller.hasRules ? "没有符合条件的站点"
                    : page.controller.damaged.count > 0 ? "没有可以读取的站点" : "还没有站点"
            }
        }

        // Spread over the width, each in the middle of its share.
        Row {
            width: parent.width

            Repeater {
                id: links
                model: page.controller.links

                Item {
                    id: share

                    required property var model

                    width: parent.width / links.count
                    height: link.implicitHeight

                    AppButton {
                        id: link
                        anchors.horizontalCenter: parent.horizontalCenter
                        kind: AppButton.Tonal
                        text: share.model.label
                        onClicked: page.controller.openLink(share.model.index)
                    }
                }
            }
        }
    }
}
