// A slim scroll bar that widens under the mouse. The kit's lists have one already.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.ScrollBar {
    id: bar

    implicitWidth: 12
    implicitHeight: 12
    padding: hovered || pressed ? 2 : 4
    visible: size > 0 && size < 1
    hoverEnabled: true
    minimumSize: 36 / Math.max(horizontal ? width : height, 36)

    contentItem: Rectangle {
        radius: 4
        color: Theme.grey
        opacity: bar.pressed ? 0.9 : bar.hovered ? 0.7 : 0.4
    }
}
