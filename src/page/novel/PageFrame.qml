// What surrounds the text in every mode: the background, the header, the divider and the footer.
import QtQuick
import Qoru.Novel
import Qoru.Widget

ReaderBackground {
    id: frame

    required property SystemInfoController systemInfo
    property bool copyMode: false // Its way out takes the place of the clock.
    property alias chapterTitle: header.text
    property alias pageLabel: label.text
    readonly property real textBottom: footer.y - ReaderStyle.gapAboveFooter

    component Caption: AppText {
        height: 15
        color: ReaderStyle.textColor
        font.pixelSize: Theme.captionSize
    }

    Caption {
        id: header

        x: footer.x
        width: footer.width
        height: ReaderStyle.headerHeight
    }

    Loader {
        anchors { left: parent.left; right: parent.right; bottom: footer.top }
        active: ReaderStyle.footerDivider
        sourceComponent: UIDash { color: Qt.alpha(ReaderStyle.textColor, 0.5) }
    }

    Item {
        id: footer

        x: Math.round(ReaderStyle.sidePadding)
        y: Math.round(frame.height - height - ReaderStyle.gapBelowFooter)
        width: frame.width - 2 * x
        height: ReaderStyle.footerHeight

        Row {
            visible: ReaderStyle.showSystemInfo && !frame.copyMode
            spacing: 5

            Caption { visible: frame.systemInfo.hasBattery; text: frame.systemInfo.batteryLevel + "%" }

            BatteryView {
                y: 2
                visible: frame.systemInfo.hasBattery
                level: frame.systemInfo.batteryLevel
                charging: frame.systemInfo.charging
                color: ReaderStyle.textColor
            }

            Caption { text: frame.systemInfo.timeText }
        }

        Caption { id: label; anchors.right: parent.right }
    }
}
