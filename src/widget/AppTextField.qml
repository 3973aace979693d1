// One line of input, with `placeholderText`. `textEdited` is the user's typing, `accepted` is Enter.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.TextField {
    id: field

    implicitWidth: 200
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    color: Theme.text
    selectionColor: Qt.alpha(Theme.primary, 0.35)
    selectedTextColor: color
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    persistentSelection: editMenu.menuOpen
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: FieldFrame { editor: field }

    EditMenuArea { id: editMenu; editor: field }
}
