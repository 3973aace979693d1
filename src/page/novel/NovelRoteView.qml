// The page modes: three pages that the turner moves, and the curl over them.
import QtQuick
import Qoru.Novel
import Qoru.PageCurl
import Qoru.Widget

Item {
    id: view

    required property PageTurner turner
    required property SystemInfoController systemInfo
    property bool copyMode: false

    clip: true

    Repeater {
        id: pages

        model: view.turner.pageSlots

        NovelOnePageView {
            required property PageSlot modelData

            width: view.width
            height: view.height
            slot: modelData
            systemInfo: view.systemInfo
            copyMode: view.copyMode
            castsShadow: view.turner.castsShadow
        }
    }

    ShaderEffectSource {
        id: pageBeneath

        anchors.fill: parent
        visible: false
        sourceItem: view.turner.slotBeneath >= 0 ? pages.itemAt(view.turner.slotBeneath) : null
        hideSource: true
    }

    PageCurl {
        anchors.fill: parent
        z: 2
        controller: view.turner.bookController
        beneath: pageBeneath
        backColor: ReaderStyle.backgroundColor
    }
}
