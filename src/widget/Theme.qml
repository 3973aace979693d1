// The colours and measures of the whole program, light or dark as the desktop prefers.
// The roles are Material 3's; what it calls "onX" is `xText` here, because QML keeps "on" for handlers.
pragma Singleton
import QtQuick
import Qoru.Widget

QtObject {
    readonly property bool dark: ColorScheme.dark // qmllint disable

    readonly property color primary: dark ? "#BFC2FF" : "#5056A9"
    readonly property color primaryText: dark ? "#202578" : "#FFFFFF"
    readonly property color primaryContainer: dark ? "#383E8F" : "#E0E0FF"
    readonly property color primaryContainerText: dark ? "#E0E0FF" : "#070764"
    readonly property color inversePrimary: dark ? "#5056A9" : "#BFC2FF"
    readonly property color secondary: dark ? "#C5C4DD" : "#5C5D72"
    readonly property color secondaryContainer: dark ? "#444559" : "#E1E0F9"
    readonly property color error: dark ? "#FFB4AB" : "#BA1A1A"

    readonly property color page: dark ? "#000000" : "#F2F2F7"
    readonly property color surface: dark ? "#1B1B1F" : "#FFFBFF" // Cards and bars.
    readonly property color raisedSurface: dark ? "#2A2A30" : "#FFFBFF" // Dialogs, sheets and menus.
    readonly property color surfaceVariant: dark ? "#303038" : "#E4E1EC"
    readonly property color appBar: dark ? "#000000" : "#001932"
    readonly property color appBarText: "#FFFFFF"

    readonly property color text: dark ? "#E5E1E6" : "#1B1B1F"
    readonly property color secondaryText: dark ? "#A9A7B2" : "#62616C"
    readonly property color hintText: dark ? "#85848E" : "#8A8993"
    readonly property color outline: dark ? "#918F9A" : "#777680"
    readonly property color divider: dark ? "#26FFFFFF" : "#1F3C3C43"
    readonly property color fill: "#338E8E93" // Behind chips and fields, on any surface.
    readonly property color scrim: "#8A000000"

    // The iOS accents: badges, swipe actions, destructive choices.
    readonly property color red: dark ? "#FF453A" : "#E5352B"
    readonly property color orange: dark ? "#FF9F0A" : "#F08A00"
    readonly property color green: dark ? "#30D158" : "#2BA84A"
    readonly property color blue: dark ? "#0A84FF" : "#007AFF"
    readonly property color grey: "#8E8E93"

    readonly property string fontFamily: Qt.application.font.family // qmllint disable
    readonly property int titleSize: 17
    readonly property int labelSize: 15
    readonly property int bodySize: 14
    readonly property int captionSize: 12

    readonly property int margin: 16
    readonly property int radius: 10
    readonly property int appBarHeight: 48
    readonly property int contentWidth: 720 // Forms and documents grow no wider.
    readonly property real disabledOpacity: 0.38
    readonly property int arrivalDistance: 32 // The way a sheet comes as it fades in.

    // Milliseconds.
    readonly property int quick: 150
    readonly property int smooth: 220
}
