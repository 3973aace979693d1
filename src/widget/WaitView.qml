// The view of WaitDialog.
import QtQuick
import Qoru.Widget

ModalView {
    id: view

    required property PageController controller

    keepClear: spinner

    Panel {
        id: spinner
        anchors.centerIn: parent
        width: 96
        height: 96
        radius: 16
        color: "#61000000"
        opacity: view.presence

        ProgressRing { anchors.centerIn: parent; color: Theme.dark ? Theme.primary : Theme.inversePrimary }
    }
}
