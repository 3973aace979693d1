// The last row of a list of favorite groups.
import QtQuick
import Qoru.Widget

Item {
    id: row

    signal clicked()

    width: parent.width
    height: 48

    AppButton {
        anchors.centerIn: parent
        text: "+ 新建分组"
        font.pixelSize: 16
        font.bold: true
        onClicked: row.clicked()
    }
}
