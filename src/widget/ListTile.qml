// A row as wide as its parent: `iconName`, `text` over `subtitle`, then `value`, its children and a
// `chevron`. `leading` takes items for before the text. It draws a line under itself unless it ends a Column.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

Tappable {
    id: tile

    default property alias trailing: trailingRow.data
    property alias leading: leadingRow.data
    property string iconName
    property color iconColor: Theme.primary
    property string subtitle
    property int subtitleLines: 2
    property string value
    property color color: selected ? Theme.primary : Theme.text
    property bool selected: false
    property bool chevron: false
    property bool divider: !Positioner.isLastItem

    width: parent ? parent.width : 0
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.margin
    rightPadding: chevron ? 10 : Theme.margin
    verticalPadding: 6
    radius: 7
    highlightInset: 3
    font.pixelSize: Theme.labelSize
    font.bold: selected

    background: Item {
        Divider {
            x: tile.leftPadding + texts.x
            anchors.bottom: parent.bottom
            visible: tile.divider
        }
    }

    contentItem: RowLayout {
        spacing: 12
        opacity: tile.enabled ? 1 : Theme.disabledOpacity

        Row { id: leadingRow; visible: children.length > 0; spacing: 8 }

        Icon { visible: name !== ""; name: tile.iconName; size: 20; color: tile.iconColor }

        Column {
            id: texts
            Layout.fillWidth: true

            AppText { width: parent.width; text: tile.text; color: tile.color; font: tile.font; maximumLineCount: 1 }

            AppText {
                width: parent.width
                visible: text !== ""
                text: tile.subtitle
                color: Theme.secondaryText
                font.pixelSize: Theme.captionSize
                wrapMode: tile.subtitleLines > 1 ? Text.Wrap : Text.NoWrap
                maximumLineCount: tile.subtitleLines
            }
        }

        AppText {
            Layout.maximumWidth: tile.width / 2
            visible: text !== ""
            text: tile.value
            color: Theme.secondaryText
        }

        Row { id: trailingRow; visible: children.length > 0; spacing: 4 }

        Icon { Layout.leftMargin: -8; visible: tile.chevron; name: "chevron_right"; size: 20; color: Theme.hintText }
    }
}
