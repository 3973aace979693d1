// The slider of the reader's bars. Bind `value`, and take the user's changes from `onMoved`.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.Slider {
    id: slider

    implicitHeight: 36
    hoverEnabled: true
    focusPolicy: Qt.TabFocus

    background: Rectangle {
        x: slider.handle.width / 2
        y: Math.round((slider.height - height) / 2)
        width: slider.width - 2 * x
        height: 5
        radius: height / 2
        color: Qt.alpha(Theme.grey, 0.45)

        Rectangle { width: slider.position * parent.width; height: parent.height; radius: parent.radius; color: "#FF5722" }
    }

    handle: Rectangle {
        x: slider.position * (slider.width - width)
        y: (slider.height - height) / 2
        width: 20
        height: 20
        radius: 10
        color: "white"

        Rectangle {
            anchors { fill: parent; margins: -6 }
            radius: width / 2
            visible: slider.hovered || slider.pressed || slider.visualFocus
            color: "#29FFFFFF"
        }
    }
}
