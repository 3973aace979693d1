// What can be done with the shelf's selection. It lies over the end of the list.
import QtQuick
import QtQuick.Layouts
import Qoru.Favorite
import Qoru.Widget

Rectangle {
    id: bar

    required property FavoriteController controller

    component Choice: AppButton {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        font.pixelSize: Theme.labelSize
    }

    height: 48
    radius: height / 2
    color: Theme.secondaryContainer

    Shadow {}

    // The rows beneath are not to be clicked through it.
    MouseArea { anchors.fill: parent; hoverEnabled: true }

    RowLayout {
        anchors { fill: parent; margins: 6 }
        spacing: 4

        Choice { text: "反选"; onClicked: bar.controller.reverseSelect() }
        Choice { text: "移动"; onClicked: bar.controller.moveSelect() }
        Choice { text: "删除"; color: Theme.error; onClicked: bar.controller.deleteSelect() }
        Choice { text: "完成"; kind: AppButton.Filled; onClicked: bar.controller.toggleEditMode() }
    }
}
