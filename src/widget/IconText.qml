// An icon with its label beside it, or under it when `vertical`. Either may be empty.
import QtQuick
import Qoru.Widget

Item {
    id: root

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property alias iconName: icon.name
    property int iconSize: label.font.pixelSize + 1
    property bool vertical: false
    property bool centered: vertical
    property real spacing: vertical ? 2 : 6

    // What the icon takes away from the label.
    readonly property real lead: iconName === "" ? 0 : iconSize + (text === "" ? 0 : spacing)

    implicitWidth: Math.ceil(vertical ? Math.max(iconSize, label.implicitWidth) : lead + label.implicitWidth)
    implicitHeight: text === "" ? iconSize : vertical ? lead + label.height : Math.max(iconSize, label.height)

    Icon {
        id: icon
        x: Math.round(root.vertical ? (root.width - width) / 2 : label.x - root.lead)
        y: Math.round((root.height - (root.vertical ? root.implicitHeight : height)) / 2)
        width: size
        height: size
        size: root.iconSize
        color: label.color
    }

    AppText {
        id: label

        readonly property real start: root.vertical ? 0 : root.lead

        x: start + (root.centered ? Math.round((root.width - start - width) / 2) : 0)
        y: root.vertical ? icon.y + root.lead : Math.round((root.height - height) / 2)
        width: Math.min(Math.ceil(implicitWidth), root.width - start)
    }
}
