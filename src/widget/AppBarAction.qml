// A button in the app bar: its text, or with `iconName` an icon whose text is its tooltip.
import QtQuick
import Qoru.Widget

AppButton {
    iconOnly: iconName !== ""
    color: Theme.appBarText
    font.pixelSize: Theme.labelSize
    font.weight: Font.Normal
}
