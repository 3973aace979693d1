// The keywords searched for, as chips.
import QtQuick
import QtQuick.Layouts
import Qoru.Common
import Qoru.Widget

ScrollColumn {
    id: view

    required property KeywordHistory history

    signal chosen(string keyword)

    spacing: 8

    RowLayout {
        width: parent.width

        AppText { Layout.fillWidth: true; text: "最近搜索"; font.pixelSize: Theme.labelSize; font.bold: true }
        AppButton { text: "清空"; enabled: chips.count > 0; onClicked: view.history.clearHistory() }
    }

    DamagedNotice { width: parent.width; records: view.history.damaged }

    AppText {
        width: parent.width
        visible: chips.count === 0
        text: "搜索过的关键词会列在这里"
        color: Theme.secondaryText
        font.pixelSize: Theme.bodySize
        wrapMode: Text.Wrap
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            id: chips
            model: view.history.historyList

            Chip {
                required property string modelData

                text: modelData
                onClicked: view.chosen(modelData)
            }
        }
    }
}
