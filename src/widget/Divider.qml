// A hairline across its parent, `inset` from both ends.
import QtQuick
import Qoru.Widget

Rectangle {
    property real inset: 0

    x: inset
    width: parent ? parent.width - x - inset : 0
    height: 1 / Screen.devicePixelRatio
    color: Theme.divider
}
