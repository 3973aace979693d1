// Wrapping plain text that can be selected and copied. `extraText` adds an entry to its menu.
import QtQuick
import Qoru.Widget

TextEdit {
    id: label

    property alias extraText: editMenu.extraText

    signal extraTriggered()

    readOnly: true
    color: Theme.text
    selectionColor: Qt.alpha(Theme.primary, 0.35)
    selectedTextColor: color
    font.pixelSize: Theme.bodySize
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    persistentSelection: editMenu.menuOpen

    EditMenuArea { id: editMenu; editor: label; onExtraTriggered: label.extraTriggered() }
}
