// The scrolling rows of a RuleForm. Its children follow them.
import QtQuick
import Qoru.Common
import Qoru.EditSite
import Qoru.Widget

ScrollColumn {
    id: view

    required property RuleForm form
    property bool optionsFirst: false

    anchors.fill: parent
    spacing: 14

    RuleOptions { form: view.form; visible: view.optionsFirst }
    Repeater { model: view.form.texts.rows; EditBuildItemToEdit { fields: view.form.texts } }
    RuleOptions { form: view.form; visible: !view.optionsFirst && count > 0 }
}
