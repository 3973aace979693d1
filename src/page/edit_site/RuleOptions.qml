// The choices and switches of a RuleForm.
import QtQuick
import Qoru.EditSite
import Qoru.Widget

GroupedSection {
    id: section

    required property RuleForm form
    readonly property alias count: options.count

    title: "选项"

    Repeater {
        id: options
        model: section.form.options

        Column {
            id: option

            required property int index
            required property string label
            required property var choices
            required property int current

            width: section.width

            SwitchTile {
                visible: option.choices.length === 0
                text: option.label
                on: option.current === 1
                divider: option.index < options.count - 1
                onClicked: section.form.setOption(option.index, on ? 0 : 1)
            }

            ListTile {
                visible: option.choices.length > 0
                rightPadding: 10
                text: option.label
                divider: option.index < options.count - 1
                focusPolicy: Qt.NoFocus
                onClicked: choice.clicked()

                DropDown {
                    id: choice
                    options: option.choices
                    currentIndex: option.current
                    onChosen: index => section.form.setOption(option.index, index)
                }
            }
        }
    }
}
