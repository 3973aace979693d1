// The raised card of a dialog or sheet. A click on it does not reach the dimmed page.
import QtQuick
import Qoru.Widget

Rectangle {
    radius: 14
    color: Theme.raisedSurface

    MouseArea { anchors.fill: parent; acceptedButtons: Qt.LeftButton | Qt.RightButton; preventStealing: true }
}
