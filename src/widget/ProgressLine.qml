// A thin bar filled to `value`, from 0 to 1.
import QtQuick
import Qoru.Widget

Rectangle {
    id: line

    property real value: 0

    implicitWidth: 200
    implicitHeight: 4
    radius: height / 2
    color: Theme.fill

    Rectangle {
        width: line.width * Math.max(0, Math.min(line.value, 1))
        height: line.height
        radius: line.radius
        color: Theme.primary
    }
}
