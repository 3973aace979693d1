// The tint and ring by which a Pressable shows hover, press and keyboard focus. It fills its parent.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

Rectangle {
    required property T.AbstractButton control
    property color tint: Theme.text

    anchors.fill: parent
    visible: control.enabled && (control.hovered || control.down || control.visualFocus)
    color: Qt.alpha(tint, control.down ? 0.16 : 0.08)
    border.color: Qt.alpha(tint, 0.7)
    border.width: control.visualFocus ? 2 : 0
}
