// A thin ring that is closed as far as `value` says, from 0 to 1, and spins while that is negative.
import QtQuick
import QtQuick.Shapes
import Qoru.Widget

Shape {
    id: root

    property real value: -1

    implicitWidth: 30
    implicitHeight: 30
    layer.enabled: true
    layer.samples: 4
    layer.smooth: true

    ShapePath {
        strokeColor: Theme.text
        strokeWidth: 1
        fillColor: "transparent"

        PathAngleArc {
            centerX: root.width / 2
            centerY: root.height / 2
            radiusX: centerX - 1
            radiusY: centerY - 1
            startAngle: -90
            sweepAngle: root.value < 0 ? 270 : 360 * root.value
        }
    }

    NumberAnimation on rotation {
        running: root.value < 0 && root.visible
        from: 0
        to: 360
        duration: 1100
        loops: Animation.Infinite
        onStopped: root.rotation = 0
    }
}
