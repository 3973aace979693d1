// A row for each setting, with its present value.
import QtQuick
import Qoru.Common
import Qoru.Widget

AppDialog {
    id: dialog

    required property OptionsDialog controller

    preferredWidth: 380
    contentPadding: 0

    Repeater {
        model: dialog.controller.options

        ListTile {
            required property var model

            leftPadding: 24
            rightPadding: 18
            divider: false
            text: model.label
            value: model.value
            chevron: true
            onClicked: dialog.controller.choose(model.index)
        }
    }
}
