// The drawer's panel: the book's name over its chapters.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

ReaderBackground {
    id: drawer

    required property NovelPageProvider controller

    // The theme's accent, in the shade that stands out from the page, which is light or dark by itself.
    readonly property color accent: (color.hslLightness < 0.5) === Theme.dark ? Theme.primary : Theme.inversePrimary

    component Line: Divider {
        Layout.fillWidth: true
        implicitHeight: 1 / Screen.devicePixelRatio
        color: Qt.alpha(ReaderStyle.textColor, 0.25)
    }

    component Heading: AppText {
        Layout.fillWidth: true
        leftPadding: Theme.margin
        rightPadding: Theme.margin
        color: ReaderStyle.textColor
    }

    component BottomButton: AppButton {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 50
        radius: 0
        color: ReaderStyle.textColor
    }

    // On a dark page the shadow does not show where the panel ends.
    Rectangle { anchors.right: parent.right; width: 1; height: drawer.height; color: Qt.alpha(ReaderStyle.textColor, 0.12) }

    ColumnLayout {
        anchors { fill: parent; topMargin: 12 }
        spacing: 0

        Heading { text: drawer.controller.bookName; font.pixelSize: 18 }
        Heading { visible: text !== ""; text: drawer.controller.authors; font.pixelSize: Theme.captionSize }

        AppTabBar {
            Layout.topMargin: 8
            titles: ["目录"]
            color: drawer.accent
            idleColor: ReaderStyle.textColor
        }

        Line {}

        UIChapterSelect {
            id: chapters

            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            model: drawer.controller.chapters
            durChapterIndex: drawer.controller.durChapterIndex
            textColor: ReaderStyle.textColor
            accent: drawer.accent
            onChosen: index => drawer.controller.chooseChapter(index)

            ReaderNotice { parent: chapters; visible: chapters.count === 0; iconName: "inbox"; text: "章节为空" }
        }

        Line {}

        RowLayout {
            spacing: 0

            BottomButton { text: "刷新章节"; iconName: "refresh"; onClicked: drawer.controller.reloadChapterList() }
        }
    }
}
