// A button with text and, if it has an `iconName`, an icon: `AppButton { kind: AppButton.Filled }`.
// `color` is the accent it is drawn in; Theme.red makes it a destructive one.
import QtQuick
import Qoru.Widget

Pressable {
    id: button

    enum Kind { Plain, Tonal, Outlined, Filled }

    property int kind: AppButton.Plain
    property string iconName
    property int iconSize: iconOnly ? 22 : 18
    property bool iconOnly: false
    property bool tipBeside: false // The hint of an icon stands to its right, not under it.
    property color color: Theme.primary

    implicitWidth: iconOnly ? implicitHeight : implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 36
    horizontalPadding: iconOnly ? 0 : kind === AppButton.Plain ? 12 : 20
    radius: height / 2
    highlight: !enabled && kind !== AppButton.Plain ? Theme.text
             : kind !== AppButton.Filled ? color
             : color.hslLightness > 0.75 ? Theme.primaryText : "white"
    opacity: enabled ? 1 : Theme.disabledOpacity
    font.weight: Font.Medium

    background: Rectangle {
        radius: button.radius
        visible: button.kind !== AppButton.Plain
        color: button.kind === AppButton.Outlined ? "transparent"
             : !button.enabled ? Qt.alpha(Theme.grey, 0.5)
             : Qt.alpha(button.color, button.kind === AppButton.Filled ? 1 : 0.16)
        border.color: Theme.outline
        border.width: button.kind === AppButton.Outlined ? 1 : 0
    }

    contentItem: IconText {
        text: button.iconOnly ? "" : button.text
        iconName: button.iconName
        iconSize: button.iconSize
        color: button.highlight
        font: button.font
        centered: true
    }

    Loader {
        anchors.fill: parent
        active: button.iconOnly && button.text !== "" && button.hovered && !button.down && !button.shownMenu?.visible
        sourceComponent: Item { AppToolTip { text: button.text; visible: true; beside: button.tipBeside } }
    }
}
