// The values of one setting.
import QtQuick
import Qoru.Novel
import Qoru.Widget

AppDialog {
    id: dialog

    required property OptionDialogController controller

    title: controller.title
    contentPadding: 0
    scrim: "#1F000000"

    Repeater {
        model: dialog.controller.options.rows

        ListTile {
            id: tile

            required property int index
            required property string label
            required property bool isOn

            text: label
            selected: isOn
            onClicked: dialog.controller.options.choose(index)

            Icon { visible: tile.isOn; name: "check"; size: 20; color: Theme.primary }
        }
    }
}
