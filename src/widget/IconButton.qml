// A round button that shows `iconName`. Its text is its tooltip, and its name for screen readers.
import QtQuick
import Qoru.Widget

AppButton {
    iconOnly: true
    color: Theme.secondaryText
}
