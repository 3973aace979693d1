// The background of a text field or area, with its placeholder.
import QtQuick
import Qoru.Widget

Rectangle {
    id: frame

    required property var editor

    radius: 8
    color: Theme.fill
    border.color: editor.activeFocus ? Theme.primary : Theme.outline
    border.width: editor.readOnly ? 0 : editor.activeFocus ? 1.5 : editor.hovered ? 1 : 0

    AppText {
        anchors {
            fill: parent
            leftMargin: frame.editor.leftPadding
            rightMargin: frame.editor.rightPadding
            topMargin: frame.editor.topPadding
            bottomMargin: frame.editor.bottomPadding
        }
        visible: frame.editor.length === 0 && frame.editor.preeditText === ""
        text: frame.editor.placeholderText
        color: Theme.hintText
        font: frame.editor.font
        wrapMode: frame.editor.wrapMode
        horizontalAlignment: frame.editor.horizontalAlignment
        verticalAlignment: frame.editor.verticalAlignment
    }
}
