// What stands on the reader's background when there is no text to show.
import QtQuick
import Qoru.Novel
import Qoru.Widget

Column {
    id: notice

    property alias iconName: icon.name
    property alias text: label.text
    property alias detail: detailLabel.text
    property real detailWidth: 420
    property alias actionText: action.text

    signal actionClicked()

    anchors.centerIn: parent
    spacing: 14

    Icon { id: icon; anchors.horizontalCenter: parent.horizontalCenter; size: 48; color: Qt.alpha(label.color, 0.35) }

    AppText {
        id: label

        anchors.horizontalCenter: parent.horizontalCenter
        color: ReaderStyle.textColor
        font { pixelSize: Theme.labelSize; bold: true }
        horizontalAlignment: Text.AlignHCenter
    }

    AppText {
        id: detailLabel

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, notice.detailWidth)
        visible: text !== ""
        color: ReaderStyle.textColor
        opacity: 0.7
        font.pixelSize: Theme.bodySize
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    AppButton {
        id: action

        anchors.horizontalCenter: parent.horizontalCenter
        visible: text !== ""
        kind: AppButton.Tonal
        color: label.color
        onClicked: notice.actionClicked()
    }
}
