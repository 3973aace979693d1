// The view of Dialogs::actionSheet.
import QtQuick
import Qoru.Widget

ModalView {
    id: sheet

    required property ChoiceController controller

    keepClear: sheets

    Column {
        id: sheets
        x: Math.round((sheet.width - width) / 2)
        y: Math.round(sheet.height - height - 10 + (1 - sheet.presence) * Theme.arrivalDistance)
        opacity: sheet.presence
        width: Math.min(sheet.width - 20, 420)
        spacing: 8

        Panel {
            width: parent.width
            height: Math.min(choices.height, sheet.height - 100)

            AppFlickable {
                anchors.fill: parent
                contentHeight: choices.height

                Column {
                    id: choices
                    width: parent.width

                    AppText {
                        width: parent.width
                        padding: 14
                        visible: text !== ""
                        text: sheet.controller.title
                        color: Theme.secondaryText
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Repeater {
                        model: sheet.controller.actions

                        DialogButton {
                            required property var model

                            width: choices.width
                            text: model.label
                            destructive: model.destructive
                            preferred: model.preferred
                            focus: preferred
                            onClicked: sheet.controller.choose(model.index)
                        }
                    }
                }
            }
        }

        Panel {
            width: parent.width
            height: 50

            DialogButton {
                anchors.fill: parent
                text: sheet.controller.cancelText
                preferred: true
                destructive: sheet.controller.cancelDestructive
                background: null
                onClicked: sheet.back()
            }
        }
    }
}
