// The novel reader.
import QtQuick
import Qoru.Novel
import Qoru.Widget

AppPage {
    id: page

    required property NovelPageProvider controller
    readonly property int shows: controller.content
    readonly property bool copyMode: controller.selection.useSelectableText
    readonly property bool ttsMode: controller.readAloud.ttsMode

    barVisible: false
    color: ReaderStyle.backgroundColor
    Keys.onPressed: event => event.accepted = controller.pressKey(event.key, event.modifiers)

    Binding { target: page.controller; property: "viewSize"; value: Qt.size(page.width, page.height) }

    // Pages cover it, except while one moves aside with no other to follow.
    ReaderBackground { anchors.fill: parent; visible: !scrollView.visible }

    ReaderGestures {
        anchors.fill: parent
        enabled: !page.copyMode
        takesWheel: page.shows === NovelPageProvider.Pages
        onTapped: position => page.controller.tap(position)
        onLongPressed: page.controller.selection.longPress()
        onDragStarted: position => page.controller.pageTurner.dragStart(position)
        onDragMoved: position => page.controller.pageTurner.dragUpdate(position)
        onDragEnded: velocity => page.controller.pageTurner.dragEnd(velocity)
        onWheelTurned: forward => page.controller.turnPage(forward)
    }

    NovelRoteView {
        anchors.fill: parent
        visible: page.shows === NovelPageProvider.Pages
        turner: page.controller.pageTurner
        copyMode: page.copyMode
        systemInfo: page.controller.systemInfo
    }

    NovelScrollView {
        id: scrollView

        anchors.fill: parent
        visible: page.shows === NovelPageProvider.Scroll
        flow: page.controller.scrollFlow
        systemInfo: page.controller.systemInfo
        chapterTitle: page.controller.durChapter
        copyMode: page.copyMode
        onTapped: position => page.controller.tap(position)
        onLongPressed: page.controller.selection.longPress()
    }

    Loader {
        anchors.fill: parent
        active: page.copyMode
        sourceComponent: SelectionLayer {
            selection: page.controller.selection
            textBottom: scrollView.textBottom
            takesWheel: page.shows === NovelPageProvider.Pages
            onTapped: position => page.controller.tap(position)
            onWheelTurned: forward => page.controller.turnPage(forward)
        }
    }

    ReaderNotice {
        visible: page.shows === NovelPageProvider.NoChapters || page.shows === NovelPageProvider.Failed
        iconName: page.shows === NovelPageProvider.Failed ? "error_outline" : "inbox"
        text: page.shows === NovelPageProvider.Failed ? "加载失败" : "章节为空"
        detail: page.shows === NovelPageProvider.Failed ? page.controller.failure : ""
        detailWidth: Math.min(420, page.width - 48)
        actionText: page.controller.canImportAgain ? "从原文件重新导入" : "重试"
        onActionClicked: page.controller.canImportAgain ? page.controller.importAgain() : page.controller.retry()
    }

    ReaderNotice {
        visible: page.shows === NovelPageProvider.UnsupportedMode
        iconName: "block"
        text: "换页方式暂不支持\n请选择其他方式"
    }

    MouseArea { anchors.fill: parent; visible: page.controller.isLoading; onWheel: wheel => wheel.accepted = true }

    // The menu's bars are a good part of the reader's opening, so they are built when the menu first opens.
    Loader {
        id: menu

        anchors.fill: parent
        active: false
        sourceComponent: Item {
            ReaderTopBar { controller: page.controller; shown: page.controller.showMenu && !page.ttsMode }
            ReaderBottomBar { controller: page.controller; shown: page.controller.showMenu && !page.ttsMode }
            ReadAloudBar { readAloud: page.controller.readAloud; shown: page.controller.showMenu && page.ttsMode }
        }

        Binding { menu.active: true; when: page.controller.showMenu; restoreMode: Binding.RestoreNone }
    }

    AnimatedTransView {
        anchors.fill: parent
        open: page.controller.showDrawer
        canClose: page.controller.drawerTab === NovelPageProvider.BookmarksTab
        panelWidth: Math.round(Math.min(0.82 * width, 420)) // A list of names needs no more on a wide window.
        content: ChapterDrawer { controller: page.controller }
        onSwiped: left => page.controller.drawerTab = left ? NovelPageProvider.BookmarksTab : NovelPageProvider.ChaptersTab
        onCloseRequested: page.controller.showDrawer = false
    }

    LoadingPanel { anchors.centerIn: parent; active: page.controller.isLoading }
}
