// Tells that some records of the kind a page lists cannot be read, and offers to remove them. It takes
// no room while there are none.
//
//     DamagedNotice { width: parent.width; records: controller.damaged }
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

Rectangle {
    id: notice

    required property DamagedRecords records

    visible: records.count > 0
    implicitHeight: visible ? Math.max(row.implicitHeight, 36) + 12 : 0
    radius: Theme.radius
    color: Qt.alpha(Theme.error, 0.12)

    RowLayout {
        id: row
        anchors { fill: parent; leftMargin: 12; rightMargin: 4 }
        spacing: 8

        Icon { name: "error_outline"; size: 20; color: Theme.error }

        AppText {
            Layout.fillWidth: true
            text: notice.records.text
            color: Theme.text
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }

        AppButton { text: "删除已损坏"; color: Theme.red; onClicked: notice.records.removeAll() }
    }
}
