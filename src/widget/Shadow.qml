// The soft shadow of the rounded Rectangle that it is declared in.
import QtQuick

Item {
    id: shadow

    anchors.fill: parent
    z: -1

    Repeater {
        model: 6

        Rectangle {
            required property int index

            anchors { fill: parent; margins: -1 - 1.5 * index; topMargin: -0.7 * index; bottomMargin: -2 - 2 * index }
            radius: (shadow.parent as Rectangle).radius + 1.5 * index
            color: "#07000000"
        }
    }
}
