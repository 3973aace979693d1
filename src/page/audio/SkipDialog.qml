// How much of the opening and of the ending of every chapter is skipped.
import QtQuick
import Qoru.Audio
import Qoru.Widget

AppDialog {
    id: dialog

    required property AudioPageController controller

    component Seconds: Column {
        id: row

        required property string label
        required property int stored
        readonly property int seconds: slider.value

        width: parent.width

        Item {
            width: parent.width
            height: 22

            AppText { x: 8; height: parent.height; text: row.label }
            AppText { x: parent.width - width - 8; height: parent.height; text: row.seconds + " 秒"; color: Theme.secondaryText }
        }

        AppSlider {
            id: slider
            objectName: row.label + "秒数"
            width: parent.width
            horizontalPadding: 0
            to: Math.max(180, row.stored)
            stepSize: 1
            value: row.stored
            Accessible.name: row.label
        }
    }

    title: "跳过片头片尾"
    message: "对这部作品的每一集都有效"
    actions: [
        DialogButton { text: "取消"; onClicked: dialog.back() },
        DialogButton { text: "确定"; onClicked: dialog.controller.setSkip(opening.seconds, ending.seconds) }
    ]

    Seconds { id: opening; label: "片头"; stored: dialog.controller.skipStart }
    Seconds { id: ending; label: "片尾"; stored: dialog.controller.skipEnd }
}
