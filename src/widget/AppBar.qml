// The bar at the top of a page: 48 high, 72 with `tabs` in sight. AppPage has one already.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

Rectangle {
    id: bar

    property string title
    property alias titleItem: titleSlot.data
    property alias leading: leadingRow.data
    property alias actions: actionRow.data
    property alias tabs: tabSlot.data
    property bool backVisible: false
    property bool titleCentred: true

    signal back()

    implicitHeight: tabSlot.visibleChildren.length > 0 ? 72 : Theme.appBarHeight
    color: Theme.appBar

    // Rows that have scrolled under the bar are not to be clicked through it.
    MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.LeftButton | Qt.RightButton }

    Item {
        id: toolbar

        readonly property real start: Math.max(leadingRow.width + 16, Theme.margin)
        readonly property real end: Math.max(actionRow.width + 12, Theme.margin)

        width: parent.width
        height: tabSlot.visibleChildren.length > 0 ? 40 : Theme.appBarHeight

        Row {
            id: leadingRow
            x: 6
            anchors.verticalCenter: parent.verticalCenter

            // Made only for a page that has a way back. Its hint stands beside it, off the tabs under it.
            Loader {
                active: bar.backVisible
                sourceComponent: AppBarAction { objectName: "back"; text: "返回"; iconName: "arrow_back"; tipBeside: true; onClicked: bar.back() }
            }
        }

        AppText {
            // Centred on the bar as far as the buttons let it, or at its start.
            x: bar.titleCentred ? Math.round(Math.max(toolbar.start, Math.min((bar.width - width) / 2, bar.width - toolbar.end - width)))
                                : toolbar.start
            width: Math.min(implicitWidth, bar.width - toolbar.start - toolbar.end)
            height: parent.height
            text: bar.title
            color: Theme.appBarText
            font.pixelSize: Theme.titleSize
            font.bold: true
            maximumLineCount: 1
        }

        RowLayout {
            id: titleSlot
            anchors { fill: parent; leftMargin: toolbar.start; rightMargin: toolbar.end }
        }

        Row {
            id: actionRow
            anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
            spacing: 2
        }
    }

    RowLayout {
        id: tabSlot
        anchors { left: parent.left; right: parent.right; top: toolbar.bottom; bottom: parent.bottom }
    }

    Divider { anchors.bottom: parent.bottom; visible: Theme.dark && bar.color.a === 1 }
}
