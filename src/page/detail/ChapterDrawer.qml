// All chapters of the detail page's item, by road when it has roads.
import QtQuick
import QtQuick.Layouts
import Qoru.Detail
import Qoru.Widget

AppSheet {
    id: drawer

    required property DetailController controller
    readonly property ChapterRoadsModel roads: controller.roads

    title: "章节目录"
    edge: Qt.RightEdge
    extent: 360

    ColumnLayout {
        anchors.fill: parent
        visible: !drawer.controller.chapterLoading
        spacing: 0

        RowLayout {
            Layout.margins: Theme.margin
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            visible: drawer.roads.roadNames.length > 0
            spacing: 12

            AppText { text: "选择线路"; color: Theme.secondaryText }
            DropDown {
                Layout.fillWidth: true
                options: drawer.roads.roadNames
                currentIndex: drawer.roads.selectedRoad
                onChosen: index => drawer.roads.selectRoad(index)
            }
        }

        AppListView {
            id: list

            function showCurrent() {
                positionViewAtIndex(Math.max(0, drawer.roads.currentRow), ListView.Beginning);
            }

            Layout.fillWidth: true
            Layout.fillHeight: true
            model: drawer.roads
            reuseItems: true
            Component.onCompleted: showCurrent()

            delegate: Tappable {
                id: row

                required property int index
                required property string label
                readonly property bool current: index === drawer.roads.currentRow

                width: list.width
                height: 50
                horizontalPadding: Theme.margin
                text: label
                onClicked: drawer.controller.openChapter(index)

                background: Item { Divider { anchors.bottom: parent.bottom; inset: Theme.margin } }
                contentItem: AppText {
                    text: row.text
                    color: row.current ? "#FF5722" : Theme.text
                    font.bold: row.current
                    maximumLineCount: 1
                }
            }

            Connections { target: drawer.roads; function onChanged() { list.showCurrent() } }
        }
    }

    StatusView { visible: drawer.controller.chapterLoading; loading: true; text: "正在加载章节" }
    StatusView { visible: !drawer.controller.chapterLoading && list.count === 0; iconName: "format_list_bulleted"; text: "暂无章节" }
}
