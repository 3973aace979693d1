// The view of Dialogs::pickFile.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

AppSheet {
    id: sheet

    required property FilePickerController controller

    title: controller.title
    extent: Math.round(height * 0.8)

    RowLayout {
        id: bar

        anchors { left: parent.left; right: parent.right; leftMargin: 8; rightMargin: Theme.margin }
        height: 56
        spacing: 2

        IconButton { text: "上一级"; iconName: "arrow_upward"; onClicked: sheet.controller.open("..") }
        IconButton { text: "主目录"; iconName: "home"; onClicked: sheet.controller.open("~") }

        AppTextField {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            placeholderText: "文件或文件夹的路径"
            text: sheet.controller.folder
            onAccepted: sheet.controller.open(text)
        }
    }

    Item {
        anchors { fill: parent; topMargin: bar.height }

        AppListView {
            id: list

            anchors.fill: parent
            model: sheet.controller.entries
            reuseItems: true

            delegate: ListTile {
                required property int index
                required property string name
                required property string detail
                required property bool isFolder

                text: name
                subtitle: detail
                iconName: isFolder ? "folder" : "insert_drive_file"
                iconColor: isFolder ? Theme.primary : Theme.secondaryText
                chevron: isFolder
                onClicked: sheet.controller.openRow(index)
                // With a handler, a double click's second half is no click on a row of the folder just entered.
                onDoubleClicked: {}
            }
        }

        StatusView {
            visible: list.count === 0
            loading: sheet.controller.loading
            iconName: "folder_open"
            text: loading ? "" : "没有可选的文件"
        }
    }
}
