// The program's one window.
import QtQuick
import Qoru.Widget

Window {
    width: Math.min(1000, Screen.desktopAvailableWidth)
    height: Math.min(760, Screen.desktopAvailableHeight)
    minimumWidth: 360
    minimumHeight: 480
    color: Theme.page

    NavigatorView { id: pages; anchors.fill: parent }

    // Above the menus, which stand in an overlay of their own.
    ToastOverlay { anchors.fill: parent; z: 2000000; navigator: pages }
}
