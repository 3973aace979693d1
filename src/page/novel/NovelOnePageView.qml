// One page of the page modes, in the place that its slot gives it.
import QtQuick
import Qoru.Novel

PageFrame {
    id: view

    required property PageSlot slot
    property bool castsShadow: false

    x: slot.shift * width
    z: slot.onTop ? 1 : 0
    visible: slot.shown
    opacity: slot.opacity
    chapterTitle: slot.chapterTitle
    pageLabel: slot.pageLabel

    PageContent { page: view.slot.page; x: page.textArea.x; y: page.textArea.y }

    EdgeShadow { visible: view.castsShadow && view.x < 0 }
}
