// The activity indicator. It turns only while it is visible, so hide it when the work is done.
import QtQuick
import Qoru.Widget

Item {
    id: spinner

    property int size: 20
    property color color: Theme.secondaryText
    property int step: 0
    // Most spinners are never shown: the rays are made when this one first is.
    property bool shown: false
    Binding { spinner.shown: true; when: spinner.visible; restoreMode: Binding.RestoreNone }

    implicitWidth: size
    implicitHeight: size

    // Ten frames a second are all it needs.
    Timer { id: ticker; interval: 100; repeat: true; onTriggered: spinner.step = (spinner.step + 1) % 8 }

    // Starting a timer may advance every animation at once, and one of them may hide or show this
    // spinner again: set straight from `visible`, `running` would be set again while being set.
    Binding { target: ticker; property: "running"; value: spinner.visible; delayed: true }

    Repeater {
        model: spinner.shown ? 8 : 0

        Rectangle {
            id: ray

            required property int index

            x: (spinner.width - width) / 2
            y: (spinner.height - spinner.size) / 2
            width: spinner.size / 9
            height: spinner.size * 0.3
            radius: width / 2
            antialiasing: true
            color: spinner.color
            opacity: Math.max(0.25, 1 - ((spinner.step - index + 8) % 8) / 6)
            transform: Rotation { origin.x: ray.width / 2; origin.y: spinner.size / 2; angle: ray.index * 45 }
        }
    }
}
