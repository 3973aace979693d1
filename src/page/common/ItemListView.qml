// The items of an ItemListModel, as a list or a grid by `displayType`. Only the rows in view exist.
//
//     ItemListView { anchors.fill: parent; model: controller.items; onTapped: row => controller.open(row) }
//
// For pull-to-refresh, put it in a RefreshView and give that its `list`.
import QtQuick
import Qoru.Common
import Qoru.NetImage
import Qoru.Widget

Item {
    id: view

    property var model
    property int displayType: 0 // The index of a DisplayType.
    property bool isFavorite: false // Shows how far an item is read instead of what it is.
    property bool siteNameVisible: false
    property bool selecting: false // Shows the model's selection.
    property Component header // Scrolls with the items, and is given their width.
    property real bottomSpace: 0 // Under the last row. Inside a RefreshView, use that one's instead.

    // A tile's width over its height, and how the two wide grids fit their covers.
    property real grid4Ratio: 1.5
    property real gridAutoRatio: 0.65
    property real gridAuto2Ratio: 1.5
    property int wideFit: BoxFit.Cover

    readonly property var list: loader.item
    readonly property int count: list ? list.count : 0

    // The parent for what stands in place of the items: the room under the header, shown while there are none.
    readonly property alias vacancy: vacancy

    // Rows and fixed columns stop growing in a wide window, and stand in its middle.
    readonly property var layout: [
        { maximumWidth: 840 },
        { maximumWidth: Theme.contentWidth },
        { columns: 2, ratio: 0.65, maximumWidth: 560 },
        { columns: 3, ratio: 0.65, maximumWidth: 780 },
        { columns: 4, ratio: 0.65, maximumWidth: 960 },
        { columns: 2, ratio: grid4Ratio, maximumWidth: 960 },
        { tileWidth: 200, ratio: gridAutoRatio, maximumWidth: Infinity },
        { tileWidth: 300, ratio: gridAuto2Ratio, maximumWidth: Infinity }
    ][displayType]
    readonly property real inset: Math.max(6, Math.floor((width - layout.maximumWidth) / 2))
    readonly property real cellPadding: 6

    signal tapped(int row)
    signal longPressed(int row)
    signal checkBoxClicked(int row)

    function scrollToTop() {
        list.cancelFlick();
        list.positionViewAtBeginning();
    }

    Component {
        id: head

        Item {
            id: box

            width: view.width - 2 * view.inset
            height: view.cellPadding + slot.height

            // A header grows upwards, out of sight.
            onHeightChanged: if (view.list && view.list.contentY < y + height) Qt.callLater(view.scrollToTop)

            Loader {
                id: slot
                x: view.cellPadding
                y: view.cellPadding
                width: box.width - 2 * x
                sourceComponent: view.header
            }
        }
    }

    Component {
        id: rows

        AppListView {
            model: view.model
            header: head
            leftMargin: view.inset
            rightMargin: view.inset
            bottomMargin: view.bottomSpace
            contentWidth: width - 2 * view.inset
            contentX: -view.inset
            flickableDirection: Flickable.VerticalFlick

            delegate: Tappable {
                id: row

                required property var model
                required property int index

                width: view.width - 2 * view.inset
                padding: view.cellPadding
                verticalPadding: view.displayType === 0 ? view.cellPadding : 12
                leftPadding: view.selecting ? 48 : padding
                topInset: 1
                bottomInset: 1
                radius: 8
                Accessible.name: model.name ?? ""
                onClicked: view.tapped(index)
                onLongPressed: view.longPressed(index)

                background: Rectangle {
                    radius: row.radius
                    color: view.selecting && row.model.selected ? Qt.alpha(Theme.grey, 0.39) : "transparent"

                    Divider { anchors.bottom: parent.bottom; inset: view.cellPadding; visible: view.displayType === 1 }
                }

                contentItem: Loader { sourceComponent: view.displayType === 0 ? small : large }

                Component {
                    id: small
                    SearchItemList { item: row.model; isFavorite: view.isFavorite; siteNameVisible: view.siteNameVisible }
                }

                Component {
                    id: large
                    SearchItemList2 { item: row.model; isFavorite: view.isFavorite }
                }

                Loader {
                    x: view.cellPadding
                    anchors.verticalCenter: parent.verticalCenter
                    active: view.selecting
                    sourceComponent: AppCheckBox {
                        objectName: "selectItem"
                        focusPolicy: Qt.NoFocus
                        selected: row.model.selected ?? false
                        onClicked: view.checkBoxClicked(row.index)
                    }
                }
            }
        }
    }

    Component {
        id: tiles

        AppGridView {
            id: grid

            model: view.model
            header: head
            columns: view.layout.columns ?? Math.max(1, Math.ceil((width - 2 * padding) / (view.layout.tileWidth ?? 1)))
            aspectRatio: view.layout.ratio ?? 1
            columnSpacing: 0
            rowSpacing: 4
            padding: view.inset
            topMargin: 0
            bottomMargin: view.bottomSpace
            contentX: -view.inset

            delegate: Tappable {
                id: cell

                required property var model
                required property int index

                width: grid.tileWidth
                height: grid.tileHeight
                padding: view.cellPadding
                radius: 8
                Accessible.name: model.name ?? ""
                onClicked: view.tapped(index)
                onLongPressed: view.longPressed(index)

                contentItem: SearchItemTile {
                    item: cell.model
                    isFavorite: view.isFavorite
                    selected: view.selecting && (cell.model.selected ?? false)
                    // Cropped to a wide tile, the no-cover picture would lose its words.
                    fit: grid.aspectRatio <= 1 ? BoxFit.Cover : cell.model.cover ? view.wideFit : BoxFit.Contain
                }
            }
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: view.displayType < 2 ? rows : tiles
    }

    Item {
        id: vacancy
        y: view.list && view.list.headerItem ? view.list.headerItem.height : 0
        width: view.width
        height: view.height - y
        visible: view.count === 0
    }
}
