// Shows the playback's speed and offers the others.
import QtQuick
import Qoru.Playback
import Qoru.Widget

AppButton {
    id: button

    required property ChapterPlayback playback

    objectName: "speed"
    text: playback.speed + "×"
    implicitWidth: 52
    horizontalPadding: 0
    color: Theme.secondaryText
    Accessible.description: "倍速"

    menu: AppMenu {
        width: 128

        Repeater {
            model: button.playback.speeds

            AppMenuItem {
                required property real modelData

                text: modelData + "×"
                selected: modelData === button.playback.speed
                onTriggered: button.playback.setSpeed(modelData)
            }
        }
    }
}
