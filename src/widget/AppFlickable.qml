// A vertical Flickable that scrolls like AppListView. Set its `contentHeight`, or use ScrollColumn.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

Flickable {
    readonly property Scroller scroller: Scroller {}

    clip: true
    pixelAligned: true
    contentWidth: width
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight + topMargin + bottomMargin > height || boundsBehavior !== Flickable.StopAtBounds
    T.ScrollBar.vertical: AppScrollBar {}
}
