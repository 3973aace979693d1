// A colour of the reader's page, which is hardly dimmed so that the colour can be judged on it.
import QtQuick
import Qoru.Novel
import Qoru.Widget

AppDialog {
    id: dialog

    required property ColorDialogController controller

    title: controller.title
    preferredWidth: 328
    contentPadding: 14
    scrim: "#1F000000"

    ColorPicker {
        width: parent.width
        startColor: dialog.controller.startColor
        onPicked: color => dialog.controller.pick(color)
    }
}
