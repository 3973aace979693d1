// A battery filled to `level` percent: red when it is low, green while it is charging.
import QtQuick

Item {
    id: battery

    property int level: 0
    property bool charging: false
    property color color: "white"

    implicitWidth: body.width + 3
    implicitHeight: body.height

    Rectangle { id: body; width: 23; height: 11; radius: height / 5; color: "transparent"; border.color: battery.color }
    Rectangle { x: body.width + 1; y: 3; width: 1.5; height: 5; radius: 0.4; color: battery.color }

    Rectangle {
        x: 2
        y: 2
        width: (body.width - 4) * battery.level / 100
        height: body.height - 4
        radius: 1
        color: battery.level < 20 ? "#F44336" : battery.charging ? "#3BD142" : battery.color
    }
}
