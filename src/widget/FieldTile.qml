// A row of a GroupedSection with a `label` and a text field, which is `field`.
import QtQuick
import Qoru.Widget

Item {
    id: tile

    property alias label: caption.text
    property alias labelWidth: caption.width
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    readonly property alias field: input

    signal textEdited()
    signal accepted()

    width: parent.width
    implicitHeight: 52

    AppText { id: caption; x: Theme.margin; width: 96; height: parent.height; font.pixelSize: Theme.labelSize }

    AppTextField {
        id: input
        anchors { left: caption.right; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        height: 36
        Accessible.name: tile.label
        onTextEdited: tile.textEdited()
        onAccepted: tile.accepted()
    }

    Divider { x: Theme.margin; anchors.bottom: parent.bottom; visible: !tile.Positioner.isLastItem }
}
