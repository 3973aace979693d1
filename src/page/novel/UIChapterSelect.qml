// A book's chapters, opened at the current one. That one has a check mark; cached ones are bold.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

AppListView {
    id: list

    property int durChapterIndex: 0
    property color textColor
    property color accent

    signal chosen(int index)

    topMargin: 5
    bottomMargin: 5
    reuseItems: true
    currentIndex: durChapterIndex
    Component.onCompleted: Qt.callLater(positionViewAtIndex, durChapterIndex, ListView.Beginning)

    delegate: Pressable {
        id: row

        required property int index
        required property string name
        required property bool cached
        readonly property bool current: index === list.durChapterIndex

        width: list.width
        height: 46
        horizontalPadding: 16
        highlight: list.textColor
        text: name
        onClicked: list.chosen(index)

        background: Rectangle {
            color: Qt.alpha(list.textColor, row.current ? 0.07 : 0)

            Divider { anchors.bottom: parent.bottom; inset: 8; color: Qt.alpha(list.textColor, 0.12) }
        }

        contentItem: RowLayout {
            spacing: 8

            AppText {
                Layout.fillWidth: true
                text: row.name
                color: list.textColor
                font.bold: row.current || row.cached
                style: row.current ? Text.Raised : Text.Normal
                styleColor: Qt.alpha(list.textColor, 0.2)
            }

            Icon { visible: row.current; name: "check"; size: 20; color: list.accent }
        }
    }
}
