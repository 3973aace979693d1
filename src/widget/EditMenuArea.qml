// Gives the text editor that it is declared in its right-click menu. With `extraText` the menu starts
// with one more entry.
import QtQuick
import Qoru.Widget

MouseArea {
    id: area

    required property var editor
    property string extraText
    readonly property bool menuOpen: (loader.item as AppMenu)?.visible ?? false

    signal extraTriggered()

    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    cursorShape: Qt.IBeamCursor
    onClicked: {
        editor.forceActiveFocus()
        loader.active = true;
        (loader.item as AppMenu).popup()
    }

    Loader {
        id: loader
        active: false

        sourceComponent: AppMenu {
            id: menu

            readonly property bool hasSelection: area.editor.selectedText !== ""
            readonly property bool writable: !area.editor.readOnly

            AppMenuItem { visible: text !== ""; enabled: visible; text: area.extraText; onTriggered: area.extraTriggered() }
            AppMenuItem { visible: menu.writable; enabled: visible && menu.hasSelection; text: "剪切"; onTriggered: area.editor.cut() }
            AppMenuItem { enabled: menu.hasSelection; text: "复制"; onTriggered: area.editor.copy() }
            AppMenuItem { visible: menu.writable; enabled: area.editor.canPaste; text: "粘贴"; onTriggered: area.editor.paste() }
            AppMenuItem { text: "全选"; onTriggered: area.editor.selectAll() }
        }
    }
}
