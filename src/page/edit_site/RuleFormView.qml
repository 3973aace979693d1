// The scrolling rows of a RuleForm. Its children follow them.
import QtQuick
import Qoru.Common
import Qoru.EditSite
import Qoru.Widget

ScrollColumn {
    id: view

    required property RuleForm form
    property bool optionsFirst: false
    property string refusedField // The key of the row that a message asks for, which it leaves in sight.

    anchors.fill: parent
    spacing: 14

    RuleOptions { form: view.form; visible: view.optionsFirst }
    Repeater {
        model: view.form.texts.rows

        EditBuildItemToEdit {
            id: row
            fields: view.form.texts
            ToastPlacement.keepClear: row.key === view.refusedField
        }
    }
    RuleOptions { form: view.form; visible: !view.optionsFirst && count > 0 }
}
