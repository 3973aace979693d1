// A dashed hairline across its width.
import QtQuick
import QtQuick.Shapes

Shape {
    id: dash

    property color color

    height: 1

    ShapePath {
        strokeColor: dash.color
        strokeWidth: 1 / dash.Screen.devicePixelRatio
        strokeStyle: ShapePath.DashLine
        capStyle: ShapePath.FlatCap
        dashPattern: [2 / strokeWidth, 2 / strokeWidth]
        startY: 0.5

        PathLine { x: dash.width; y: 0.5 }
    }
}
