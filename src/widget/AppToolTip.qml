// A hint under its parent, shown a moment after `visible` is set.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.ToolTip {
    id: tip

    x: Math.round((parent.width - width) / 2)
    y: parent.height + 6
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
