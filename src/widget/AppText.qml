// Every text of the program. It is plain, so what a site sends is never taken for markup, and it is
// cut with an ellipsis when given too little width.
import QtQuick
import Qoru.Widget

Text {
    color: Theme.text
    font.pixelSize: Theme.bodySize
    textFormat: Text.PlainText
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
