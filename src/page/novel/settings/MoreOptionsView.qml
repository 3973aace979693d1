// The reader's rarer settings.
import QtQuick
import Qoru.Novel
import Qoru.Widget

AppDialog {
    id: dialog

    required property MoreOptionsController controller

    component OptionSwitch: SwitchTile {
        required property OptionRows table
        required property int index
        required property string label
        required property bool isOn

        text: label
        on: isOn
        onClicked: table.choose(index)
    }

    title: "更多选项"
    preferredWidth: 328
    contentPadding: 0

    Repeater {
        model: dialog.controller.textSwitches.rows

        OptionSwitch { table: dialog.controller.textSwitches }
    }

    ListTile {
        text: "简繁转换"
        focusPolicy: Qt.NoFocus
        highlightVisible: false

        Repeater {
            model: dialog.controller.conversions.rows

            Chip {
                required property int index
                required property string label
                required property bool isOn

                text: label
                selected: isOn
                horizontalPadding: 12
                onClicked: dialog.controller.conversions.choose(index)
            }
        }
    }

    Repeater {
        model: dialog.controller.screenSwitches.rows

        OptionSwitch { table: dialog.controller.screenSwitches }
    }

    Repeater {
        model: dialog.controller.titleMeasures.rows

        AdjustRowEdit {
            x: Theme.margin
            width: (parent?.width ?? 0) - 2 * x
            height: 48
            table: dialog.controller.titleMeasures
            labelSize: Theme.labelSize
            labelWidth: width - 116
        }
    }
}
