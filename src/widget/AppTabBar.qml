// A scrolling row of tabs, as an AppPage's `tabs`. Bind `currentIndex`; the user's choice is `chosen`.
// Elsewhere than on the app bar, give it `color: Theme.primary` and `idleColor: Theme.secondaryText`.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget

Flickable {
    id: bar

    property alias titles: repeater.model
    property int currentIndex: 0
    property color color: Theme.dark ? Theme.primary : Theme.appBarText
    property color idleColor: Qt.alpha(Theme.appBarText, 0.65)
    property bool stretch: false // The tabs share the width, however few they are.

    readonly property Item currentTab: repeater.count > 0 ? repeater.itemAt(currentIndex) : null
    readonly property Scroller scroller: Scroller { horizontal: true }

    signal chosen(int index)

    Layout.fillWidth: true
    Layout.maximumWidth: stretch ? Theme.contentWidth : Number.POSITIVE_INFINITY
    Layout.alignment: Qt.AlignCenter
    implicitHeight: 32
    contentWidth: row.width
    clip: true
    pixelAligned: true
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    onCurrentTabChanged: scroller.reveal(currentTab)
    onWidthChanged: scroller.reveal(currentTab)

    Row {
        id: row
        leftPadding: bar.stretch ? 0 : 4
        rightPadding: leftPadding

        Repeater {
            id: repeater

            Pressable {
                id: tab

                required property int index
                required property string modelData

                width: bar.stretch ? Math.floor(bar.width / repeater.count) : Math.min(Math.ceil(implicitWidth), 240)
                height: bar.height
                horizontalPadding: 12
                bottomPadding: 6
                radius: 6
                highlight: bar.color
                text: modelData
                Accessible.role: Accessible.PageTab
                onClicked: bar.chosen(index)

                contentItem: AppText {
                    text: tab.text
                    color: tab.index === bar.currentIndex ? bar.color : bar.idleColor
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }

    RoundTabIndicator { tab: bar.currentTab as Pressable; y: bar.height - height - 2; color: bar.color }
}
