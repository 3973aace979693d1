// A horizontal slider. Bind `value`, and take the user's changes from `onMoved`. Mirrored, it runs from the right.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.Slider {
    id: slider

    property color color: Theme.primary

    implicitWidth: 200
    implicitHeight: 36
    horizontalPadding: 8
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    snapMode: T.Slider.SnapAlways
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: Rectangle {
        x: slider.leftPadding + 8
        y: (slider.height - height) / 2
        width: slider.availableWidth - 16
        height: 4
        radius: 2
        color: Qt.alpha(Theme.grey, 0.35)

        Rectangle {
            x: slider.mirrored ? parent.width - width : 0
            width: slider.position * parent.width
            height: 4
            radius: 2
            color: slider.color
        }
    }

    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: (slider.height - height) / 2
        width: 16
        height: 16
        radius: 8
        color: slider.color

        Rectangle {
            anchors { fill: parent; margins: -8 }
            radius: 16
            visible: slider.hovered || slider.pressed || slider.visualFocus
            color: Qt.alpha(slider.color, slider.pressed || slider.visualFocus ? 0.28 : 0.14)
        }
    }
}
