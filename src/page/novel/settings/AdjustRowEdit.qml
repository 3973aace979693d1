// A row of an AdjustRows: its caption, and its number between a minus and a plus button. Enter sets a typed one.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

RowLayout {
    id: row

    required property AdjustRows table
    required property int index
    required property string label
    required property string shown
    required property var pattern
    property color color: Theme.text
    property int labelSize: Theme.bodySize
    property real labelWidth: 62

    function showStored() {
        field.text = Qt.binding(() => row.shown)
    }

    function add(steps) {
        table.add(index, steps)
        showStored()
    }

    component StepButton: IconButton {
        implicitHeight: 28
        iconSize: 18
        autoRepeat: true
    }

    spacing: 0

    AppText { Layout.minimumWidth: row.labelWidth; text: row.label; color: row.color; font.pixelSize: row.labelSize }
    StepButton { Accessible.name: "减小" + row.label; objectName: row.label + "-"; iconName: "remove"; color: row.color; onClicked: row.add(-1) }

    AppTextField {
        id: field

        objectName: row.label + "="
        Accessible.name: row.label
        Layout.fillWidth: true
        implicitWidth: 28
        implicitHeight: 32
        leftPadding: 0
        rightPadding: 0
        text: row.shown
        color: row.color
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegularExpressionValidator { regularExpression: row.pattern }
        background: Rectangle { radius: 6; color: Qt.alpha(row.color, field.activeFocus ? 0.16 : field.hovered ? 0.08 : 0) }
        onActiveFocusChanged: activeFocus ? Qt.callLater(selectAll) : row.showStored()
        onAccepted: {
            row.table.submit(row.index, text)
            row.showStored()
        }
    }

    StepButton { Accessible.name: "增大" + row.label; objectName: row.label + "+"; iconName: "add"; color: row.color; onClicked: row.add(1) }
}
