// TextBlocks as cards. Each heading has a copy button, after one for each of `actions` (texts).
import QtQuick
import QtQuick.Layouts
import Qoru.DebugSite
import Qoru.Widget

AppListView {
    id: view

    required property TextBlocks blocks
    property var actions: []

    signal actionChosen(int block, int action)

    bottomMargin: Theme.margin
    model: blocks.rows

    delegate: CardRow {
        id: row

        required property int block
        required property string heading
        required property string piece
        required property bool opens
        required property bool ends

        first: opens
        last: ends
        topMargin: opens ? 12 : 0

        RowLayout {
            x: Theme.margin
            width: parent.width - x - 6
            height: 40
            visible: row.opens
            spacing: 0

            AppText { Layout.fillWidth: true; text: row.heading; font.bold: true; maximumLineCount: 1 }

            Repeater {
                model: view.actions

                AppButton {
                    required property int index
                    required property string modelData

                    objectName: "next " + text
                    implicitHeight: 30
                    horizontalPadding: 9
                    text: modelData
                    onClicked: view.actionChosen(row.block, index)
                }
            }

            IconButton {
                implicitHeight: 30
                text: "复制"
                iconName: "content_copy"
                iconSize: 16
                onClicked: view.blocks.copy(row.block)
            }
        }

        Divider { inset: Theme.margin; visible: row.opens }

        SelectableText {
            width: parent.width
            leftPadding: Theme.margin
            rightPadding: Theme.margin
            topPadding: row.opens ? 10 : 0
            bottomPadding: row.ends ? 12 : 0
            text: row.opens && row.ends && row.piece === "" ? "(空)" : row.piece
            color: row.piece === "" ? Theme.hintText : Theme.text
            font.pixelSize: 13
            tabStopDistance: 8
        }
    }
}
