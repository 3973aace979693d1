// An item's chapters, by road when it has roads, opened at the current one.
import QtQuick
import QtQuick.Layouts
import Qoru.Common
import Qoru.Widget

Item {
    id: view

    required property ChapterRoadsModel roads
    property bool loading: false

    signal chosen(int row)

    ColumnLayout {
        anchors.fill: parent
        visible: !view.loading
        spacing: 0

        RowLayout {
            Layout.margins: Theme.margin
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            visible: view.roads.roadNames.length > 0
            spacing: 12

            AppText { text: "选择线路"; color: Theme.secondaryText }
            DropDown {
                Layout.fillWidth: true
                options: view.roads.roadNames
                currentIndex: view.roads.selectedRoad
                onChosen: index => view.roads.selectRoad(index)
            }
        }

        AppListView {
            id: list

            function showCurrent(mode: int) {
                positionViewAtIndex(Math.max(0, view.roads.currentRow), mode);
            }

            Layout.fillWidth: true
            Layout.fillHeight: true
            model: view.roads
            reuseItems: true
            Component.onCompleted: showCurrent(ListView.Beginning)

            delegate: Tappable {
                id: row

                required property int index
                required property string label
                readonly property bool current: index === view.roads.currentRow

                width: list.width
                height: 50
                horizontalPadding: Theme.margin
                text: label
                onClicked: view.chosen(index)

                background: Item { Divider { anchors.bottom: parent.bottom; inset: Theme.margin } }
                contentItem: AppText {
                    text: row.text
                    color: row.current ? "#FF5722" : Theme.text
                    font.bold: row.current
                    maximumLineCount: 1
                }
            }

            Connections {
                target: view.roads

                function onModelReset() { Qt.callLater(list.showCurrent, ListView.Beginning) }
                function onChanged() { list.showCurrent(ListView.Contain) }
            }
        }
    }

    StatusView { visible: view.loading; loading: true; text: "正在加载章节" }
    StatusView { visible: !view.loading && list.count === 0; iconName: "format_list_bulleted"; text: "暂无章节" }
}
