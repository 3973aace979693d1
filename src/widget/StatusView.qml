// What stands in place of content that is loading, empty or failed. It fills its parent, lets the mouse
// through to a list beneath, and is shown and hidden by `visible`.
//
//     StatusView { visible: controller.loading; loading: true }
//     StatusView { visible: list.count === 0; iconName: "inbox"; text: "暂无内容" }
//     StatusView { failed: true; text: "加载失败"; detail: controller.error; actionText: "重试"; onActionClicked: ... }
import QtQuick
import Qoru.Widget

Item {
    id: status

    property bool loading: false
    property bool failed: false
    property string iconName: failed ? "error_outline" : ""
    property string text
    property string detail
    property string actionText

    signal actionClicked()

    anchors.fill: parent

    Column {
        anchors.centerIn: parent
        ToastPlacement.keepClear: true // A message often repeats what it says.
        width: Math.min(parent.width - 48, 440)
        spacing: 10

        Spinner { width: parent.width; visible: status.loading }

        Icon {
            width: parent.width
            visible: name !== "" && !status.loading
            name: status.iconName
            size: 52
            color: status.failed ? Theme.error : Qt.alpha(Theme.hintText, 0.6)
        }

        AppText {
            width: parent.width
            visible: text !== ""
            text: status.text
            color: status.failed ? Theme.text : Theme.secondaryText
            font.pixelSize: Theme.labelSize
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        AppText {
            width: parent.width
            visible: text !== ""
            text: status.detail
            color: Theme.secondaryText
            font.pixelSize: 13
            wrapMode: Text.Wrap
            maximumLineCount: 10
            horizontalAlignment: Text.AlignHCenter
        }

        Item {
            width: parent.width
            height: 44
            visible: status.actionText !== ""

            AppButton {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                kind: AppButton.Tonal
                text: status.actionText
                onClicked: status.actionClicked()
            }
        }
    }
}
