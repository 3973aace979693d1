// A wrapping row of choices for each filter of a list.
import QtQuick
import Qoru.Discover
import Qoru.Widget

Column {
    id: panel

    required property ListDataItem listData

    spacing: 4
    bottomPadding: filters.count > 0 ? 4 : 0

    Repeater {
        id: filters
        model: panel.listData.filters

        Flow {
            id: filter

            required property int index
            required property var modelData

            width: panel.width
            spacing: 2

            Repeater {
                model: filter.modelData.choices

                Row {
                    id: choice

                    required property var modelData
                    readonly property bool chosen: modelData.value === panel.listData.filterValues[filter.index]

                    spacing: 2

                    AppButton {
                        width: Math.min(implicitWidth, panel.width - 12)
                        height: 30
                        horizontalPadding: 10
                        kind: choice.chosen ? AppButton.Tonal : AppButton.Plain
                        color: choice.chosen ? Theme.primary : Theme.secondaryText
                        text: choice.modelData.title
                        font.pixelSize: 13
                        font.weight: choice.chosen ? Font.DemiBold : Font.Normal
                        onClicked: panel.listData.chooseFilter(filter.index, choice.modelData.value)
                    }

                    AppText { height: 30; visible: choice.modelData.separated; text: "·"; color: Theme.hintText }
                }
            }
        }
    }
}
