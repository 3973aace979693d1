// The chapter's pictures as one strip, with the way to the next chapter at its end.
import QtQuick
import Qoru.Common
import Qoru.Manga
import Qoru.NetImage
import Qoru.Widget

AppFlickable {
    id: view

    required property MangaController controller
    readonly property PictureStrip strip: controller.strip
    readonly property ChapterReader chapters: controller.reader.chapters

    objectName: "pictureStrip"
    // The strip grows at both ends, which margins can follow without moving the content.
    contentHeight: 0
    // An enlarged strip is wider than the view, and a drag moves it sideways too.
    contentWidth: Math.max(width, controller.stripWidth)
    flickableDirection: Flickable.AutoFlickIfNeeded
    topMargin: -strip.top
    bottomMargin: strip.bottom
    onContentYChanged: strip.scrolledTo(contentY)

    Connections {
        target: view.strip

        function onJumpRequested(offset: real) { view.contentY = offset; }
        function onGlideRequested(distance: real) { view.scroller.glideBy(distance); }
    }

    Connections {
        target: view.controller

        function onZoomChanged() { view.contentX = Math.max(0, (view.contentWidth - view.width) / 2); }
    }

    MouseArea {
        x: view.contentX
        y: view.contentY
        width: view.width
        height: view.height
        onClicked: mouse => view.controller.tap(mouse.x)
        onDoubleClicked: mouse => view.controller.doubleTap(Qt.point(mouse.x, mouse.y))

        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            onWheel: event => view.controller.zoomByWheel(event.angleDelta.y, Qt.point(event.x, event.y))
        }
    }

    Repeater {
        model: view.visible ? view.controller.nearby : null

        MangaPicture {
            required property real pictureTop
            required property real pictureHeight

            x: Math.round(Math.max(0, (view.width - width) / 2))
            y: pictureTop
            width: view.controller.stripWidth
            height: pictureHeight
            fit: BoxFit.FitWidth
            decrypt: view.controller.decryptor
            onNaturalSizeChanged: view.strip.setNaturalSize(pictureIndex, naturalSize)
        }
    }

    Item {
        x: view.contentX
        y: view.strip.bottom - height
        width: view.width
        height: view.strip.footerHeight

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 12

            AppText {
                width: parent.width
                text: view.chapters.hasNext ? "本章完" : "已经是最后一章了"
                color: Theme.secondaryText
                horizontalAlignment: Text.AlignHCenter
            }

            AppButton {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: view.chapters.hasNext
                kind: AppButton.Tonal
                text: "阅读下一章"
                onClicked: view.chapters.next()
            }
        }
    }
}
