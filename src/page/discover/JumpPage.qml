// The two boxes over a list: back to its top, and the number of the page last loaded, which can be typed over.
import QtQuick
import Qoru.Widget

Column {
    id: root

    property var page

    signal topRequested()
    signal pageEntered(string text)

    component Box: Rectangle {
        radius: 15
        color: Theme.raisedSurface
        border.color: Theme.divider

        Shadow { opacity: 0.5 }
    }

    spacing: 10

    Pressable {
        width: 60
        height: 35
        radius: 15
        Accessible.name: "到顶部"
        background: Box {}
        contentItem: AppText { text: "到顶部"; font.pixelSize: 13; horizontalAlignment: Text.AlignHCenter }
        onClicked: root.topRequested()
    }

    AppTextField {
        id: field
        objectName: "pageField"
        width: 60
        height: 35
        leftPadding: 6
        rightPadding: 24
        font.pixelSize: 13
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhDigitsOnly
        Accessible.name: "页码"
        background: Box { border.color: field.activeFocus ? Theme.primary : Theme.divider }
        onActiveFocusChanged: if (activeFocus) Qt.callLater(selectAll)
        onAccepted: {
            root.pageEntered(text);
            focus = false;
        }

        Binding on text { value: root.page; when: !field.activeFocus; restoreMode: Binding.RestoreNone }

        AppText { x: parent.width - 23; height: parent.height; text: "页"; font: field.font; color: Theme.secondaryText }
    }
}
