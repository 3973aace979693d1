// How far an item goes and how far it is read, the way to all its chapters, and its update switch.
import QtQuick
import Qoru.Detail
import Qoru.Widget

GroupedSection {
    id: summary

    required property DetailController controller

    component Line: AppText { width: parent.width; color: Theme.secondaryText; maximumLineCount: 1 }

    Column {
        x: Theme.margin
        width: parent.width - 2 * x
        topPadding: 14
        bottomPadding: 14
        spacing: 6

        Row {
            bottomPadding: 2
            spacing: 8

            AppText { text: summary.controller.chaptersHeading; font.pixelSize: 16; font.bold: true }
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                visible: summary.controller.chapterLoading || summary.controller.detailLoading
            }
        }

        Line { text: summary.controller.latestChapter }
        Line { text: summary.controller.currentChapter }
    }

    Divider { x: Theme.margin }

    ListTile {
        text: "查看所有章节"
        color: Theme.blue
        chevron: true
        enabled: !summary.controller.detailLoading
        onClicked: summary.controller.openDrawer()
    }

    SwitchTile {
        text: "停止更新本专辑(仅收藏)"
        on: !summary.controller.enableUpdate
        onClicked: summary.controller.tooggleEnableUpdates(!on)
    }
}
