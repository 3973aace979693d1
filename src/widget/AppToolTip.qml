// A hint under its parent, or to its right with `beside`, shown a moment after `visible` is set.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.ToolTip {
    id: tip

    property bool beside: false

    x: beside ? parent.width + 6 : Math.round((parent.width - width) / 2)
    y: beside ? Math.round((parent.height - height) / 2) : parent.height + 6
    implicitWidth: Math.min(implicitContentWidth, 320) + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    margins: 6
    horizontalPadding: 8
    verticalPadding: 4
    delay: 600
    enabled: false
    closePolicy: T.Popup.NoAutoClose

    background: Rectangle { radius: 6; color: "#F0404048" }
    contentItem: AppText { text: tip.text; color: "white"; font.pixelSize: Theme.captionSize; wrapMode: Text.Wrap }
}
