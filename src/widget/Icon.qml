// A Material icon by its name, such as "search" or "arrow_back".
import QtQuick
import Qoru.Widget

Text {
    property string name
    property int size: 24

    text: name
    color: Theme.text
    font.family: "Material Icons"
    font.pixelSize: size
    font.hintingPreference: Font.PreferNoHinting
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
