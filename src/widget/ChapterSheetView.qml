// The view of Dialogs::showChapterBottomSheet.
import QtQuick
import Qoru.Widget

AppSheet {
    id: sheet

    required property ChapterSheetController controller

    title: controller.title

    AppListView {
        anchors.fill: parent
        model: sheet.controller.chapters
        reuseItems: true
        Component.onCompleted: positionViewAtIndex(sheet.controller.current, ListView.Beginning)

        delegate: ListTile {
            required property int index
            required property string name

            text: name
            selected: index === sheet.controller.current
            onClicked: sheet.controller.choose(index)
        }
    }
}
