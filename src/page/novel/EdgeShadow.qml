// The shadow that a sheet throws beyond its right edge.
import QtQuick

Rectangle {
    anchors { left: parent.right; top: parent.top; bottom: parent.bottom }
    width: 28
    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop { position: 0; color: "#4D000000" }
        GradientStop { position: 0.25; color: "#21000000" }
        GradientStop { position: 0.6; color: "#0A000000" }
        GradientStop { position: 1; color: "#00000000" }
    }
}
