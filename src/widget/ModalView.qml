// The base of AppDialog and AppSheet: it dims the page, and a click on that goes back.
import QtQuick
import Qoru.Widget

RouteView {
    id: modal

    property color scrim: Theme.scrim

    Rectangle { anchors.fill: parent; color: modal.scrim; opacity: modal.presence }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        preventStealing: true
        onClicked: modal.back()
    }
}
