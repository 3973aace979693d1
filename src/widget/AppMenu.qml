// A menu of AppMenuItems. Give it to a button as its `menu`, or `popup()` it. A Repeater of them will do
// while its model stays as it is; rows that come and go after the menu has been shown need an
// Instantiator that inserts them into the menu, as the favorites' group menu has.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

T.Menu {
    id: menu

    implicitWidth: 200
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    margins: 8
    focus: true
    padding: 5
    modal: true
    dim: false

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 } }

    background: Rectangle {
        radius: 12
        color: Theme.raisedSurface
        border.color: Theme.divider

        Shadow {}
    }

    contentItem: AppListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        currentIndex: menu.currentIndex
        interactive: contentHeight > height
        highlightFollowsCurrentItem: true
        highlightMoveDuration: 0
        scroller.takesKeys: false
    }
}
