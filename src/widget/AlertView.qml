// The view of Dialogs::alert.
import QtQuick
import Qoru.Widget

AppDialog {
    id: dialog

    required property ChoiceController controller

    title: controller.title
    message: controller.message
    stacked: repeater.count > 2

    actions: Repeater {
        id: repeater
        model: dialog.controller.actions

        DialogButton {
            required property var model

            text: model.label
            destructive: model.destructive
            preferred: model.preferred
            focus: preferred
            onClicked: dialog.controller.choose(model.index)
        }
    }
}
