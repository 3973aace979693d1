// The round-ended line under the label of the current tab.
import QtQuick
import Qoru.Widget

Rectangle {
    id: indicator

    property Pressable tab
    property real centre: tab ? tab.x + tab.width / 2 : 0

    x: centre - width / 2
    width: tab ? Math.max(Math.min(tab.implicitContentWidth, tab.availableWidth) - 10, 12) : 0
    height: 3
    radius: 1.5

    Behavior on centre {
        enabled: indicator.centre > 0
        NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutCubic }
    }
}
