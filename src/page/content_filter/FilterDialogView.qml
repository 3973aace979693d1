// The text that a filter finds, and the text that takes its place.
import QtQuick
import Qoru.ContentFilter
import Qoru.Widget

AppDialog {
    id: dialog

    required property FilterDialogController controller

    function submit() {
        Qt.inputMethod.commit() // qmllint disable
        controller.submit(src.text, to.text)
    }

    title: "手动过滤替换"
    preferredWidth: 340

    actions: [
        DialogButton { text: "确定"; preferred: true; onClicked: dialog.submit() },
        DialogButton { text: "取消"; highlight: Theme.secondaryText; onClicked: dialog.back() }
    ]

    AppTextField { id: src; width: parent.width; focus: true; text: dialog.controller.src; placeholderText: "过滤内容"; onAccepted: dialog.submit() }
    AppTextField { id: to; width: parent.width; text: dialog.controller.to; placeholderText: "替换内容"; onAccepted: dialog.submit() }
}
