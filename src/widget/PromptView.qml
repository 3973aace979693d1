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
        rightPadding: clear.visible ? clear.width + 8 : 12
        focus: true
        text: dialog.controller.text
        placeholderText: dialog.controller.hint
        onAccepted: dialog.controller.submit(text)
        Component.onCompleted: selectAll()

        IconButton {
            id: clear
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            implicitHeight: 28
            iconSize: 16
            iconName: "clear"
            text: "清除"
            focusPolicy: Qt.NoFocus
            visible: field.length > 0 || field.preeditText !== ""
            onClicked: field.clear()
        }
    }
}
