// An action of an AppDialog or an action sheet. The `preferred` one is bold, a `destructive` one red.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

Pressable {
    id: button

    property bool preferred: false
    property bool destructive: false

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 48
    horizontalPadding: 8
    radius: 10
    highlightInset: 4
    highlight: destructive ? Theme.red : Theme.primary

    background: Item {
        Divider { visible: button.y + (button.parent?.y ?? 0) > 0 }
        Divider { visible: button.x > 0; width: 1; height: parent.height }
    }

    contentItem: AppText {
        text: button.text
        color: button.highlight
        opacity: button.enabled ? 1 : Theme.disabledOpacity
        font.pixelSize: 16
        font.bold: button.preferred
        horizontalAlignment: Text.AlignHCenter
    }
}
