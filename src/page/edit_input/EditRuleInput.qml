// The field editor: one text over the whole page.
import QtQuick
import QtQuick.Templates as T
import Qoru.EditInput
import Qoru.Widget

AppPage {
    id: page

    required property EditRuleInputController controller

    title: controller.title
    color: Theme.surface

    AppFlickable {
        anchors.fill: parent

        T.TextArea.flickable: AppTextArea {
            objectName: "editor"
            focus: true
            padding: Theme.margin
            leftPadding: Theme.margin
            rightPadding: Theme.margin
            font.pixelSize: Theme.labelSize
            background: null
            text: page.controller.content
            // The editor turns some white space into other, so a text that was only looked at is not handed back.
            onTextChanged: if (canUndo || canRedo) page.controller.setText(text)
            onCanUndoChanged: page.controller.setText(text)
            Component.onCompleted: cursorPosition = length
        }
    }
}
