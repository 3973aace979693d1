// The view of Dialogs::prompt.
import QtQuick
import Qoru.Widget

AppDialog {
    id: dialog

    required property PromptController controller

    title: controller.title
    message: controller.message
    preferredWidth: 340

    actions: [
        DialogButton { text: "取消"; highlight: Theme.secondaryText; onClicked: dialog.back() },
        DialogButton {
            visible: text !== ""
            text: dialog.controller.confirmText
            preferred: true
            onClicked: {
                Qt.inputMethod.commit() // qmllint disable
                dialog.controller.submit(field.text)
            }
        }
    ]

    AppTextField {
        id: field
        width: parent.width
        focus: true
        text: dialog.controller.text
        placeholderText: dialog.controller.hint
        onAccepted: dialog.controller.submit(text)
        Component.onCompleted: selectAll()
    }
}
