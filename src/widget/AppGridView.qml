// A GridView that scrolls like AppListView and shares its width among `columns`, or among as many as
// keep a tile within `maximumTileWidth`. A delegate is `tileWidth` by `tileHeight`.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

GridView {
    id: view

    property real maximumTileWidth: 200
    property int columns: Math.max(1, Math.ceil((width - 2 * padding) / (maximumTileWidth + columnSpacing)))
    property real aspectRatio: 1 // A tile's width over its height.
    property real columnSpacing: 12
    property real rowSpacing: 12
    property real padding: 12

    readonly property real tileWidth: cellWidth - columnSpacing
    readonly property real tileHeight: Math.round(tileWidth / aspectRatio)
    readonly property Scroller scroller: Scroller {}

    // The last column's spacing lies in the padding.
    cellWidth: Math.max(columnSpacing + 1, Math.floor((width - 2 * padding + columnSpacing) / columns))
    cellHeight: tileHeight + rowSpacing
    leftMargin: padding
    rightMargin: padding - columnSpacing
    topMargin: padding
    clip: true
    pixelAligned: true
    currentIndex: -1
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: AppScrollBar {}
}
