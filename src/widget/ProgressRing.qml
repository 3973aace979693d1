// A ring filled to `value`, from 0 to 1. With a negative value, the default, it spins while visible.
import QtQuick
import QtQuick.Shapes
import Qoru.Widget

Item {
    id: ring

    property real value: -1
    property real lineWidth: 2
    property color color: Theme.primary

    implicitWidth: 36
    implicitHeight: 36

    Shape {
        anchors.fill: parent
        layer { enabled: true; samples: 4; smooth: true }
        rotation: ring.value < 0 ? turn.angle : 0

        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (Math.min(ring.width, ring.height) - ring.lineWidth) / 2 - 1
                radiusY: radiusX
                startAngle: -90
                sweepAngle: ring.value < 0 ? 270 : 360 * ring.value
            }
        }
    }

    QtObject {
        id: turn

        property real angle

        NumberAnimation on angle {
            running: ring.visible && ring.value < 0
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
