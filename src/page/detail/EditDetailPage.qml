// The fields of an item that the user can correct.
import QtQuick
import Qoru.Common
import Qoru.Detail
import Qoru.Widget

AppPage {
    id: page

    required property EditDetailController controller

    title: controller.title

    ScrollColumn {
        anchors.fill: parent
        spacing: 14

        Repeater {
            model: page.controller.fields.rows

            EditBuildItemToEdit { fields: page.controller.fields }
        }
    }
}
