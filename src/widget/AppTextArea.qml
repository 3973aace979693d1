// Input of several lines. It wraps and grows with its text; to scroll one, make it the
// `T.TextArea.flickable` of an AppFlickable.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.TextArea {
    id: area

    implicitWidth: 200
    implicitHeight: contentHeight + topPadding + bottomPadding
    padding: 10
    leftPadding: 12
    rightPadding: 12
    color: Theme.text
    selectionColor: Qt.alpha(Theme.primary, 0.35)
    selectedTextColor: color
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    persistentSelection: editMenu.menuOpen
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: FieldFrame { editor: area }

    EditMenuArea { id: editMenu; editor: area }
}
