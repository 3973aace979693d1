// The round form of AppCheckBox.
import QtQuick
import Qoru.Widget

AppCheckBox {
    iconName: selected ? "radio_button_checked" : "radio_button_unchecked"
    Accessible.role: Accessible.RadioButton
}
