// The base of all that can be clicked. It shows hover, press and keyboard focus, and Space and Enter
// click it. A click leaves the keyboard where it was. With a `menu`, a click opens that beneath it; the
// menu is made at the first click, since most menus are never opened, and is `shownMenu` from then on.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.AbstractButton {
    id: control

    property color highlight: Theme.text
    property real radius: 0
    property real highlightInset: 0
    property bool highlightVisible: true
    property Component menu // Of a T.Menu: `menu: AppMenu { ... }`.
    property T.Menu shownMenu: null // Set by the first click.

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: {
        if (!menu) return
        if (!shownMenu) shownMenu = menu.createObject(control)
        shownMenu.popup(control, width - shownMenu.width, height + 4)
    }

    StateLayer {
        anchors.margins: control.highlightInset
        z: 1
        radius: control.radius
        opacity: control.highlightVisible ? 1 : 0
        control: control
        tint: control.highlight
    }
}
