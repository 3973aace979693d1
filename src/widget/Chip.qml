// A keyword, tag or filter in a rounded box; put them in a Flow. A `selected` one is in the primary colour.
import QtQuick
import Qoru.Widget

Tappable {
    id: chip

    property bool selected: false
    property string iconName
    property real maximumWidth: 280

    implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, maximumWidth)
    implicitHeight: 30
    horizontalPadding: 14
    radius: height / 2
    highlight: selected ? Theme.primaryText : Theme.text
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: Rectangle { radius: chip.radius; color: chip.selected ? Theme.primary : Theme.fill }
    contentItem: IconText { text: chip.text; iconName: chip.iconName; color: chip.highlight; font: chip.font; centered: true }
}
