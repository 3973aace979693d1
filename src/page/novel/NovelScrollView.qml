// Scroll mode: the chapters as one column, of which only the pages near the view exist.
import QtQuick
import QtQuick.Templates as T
import Qoru.Novel
import Qoru.Widget

PageFrame {
    id: view

    required property ScrollFlow flow

    signal tapped(point position)
    signal longPressed()

    pageLabel: flow.progress + "%"

    Connections {
        target: view.flow

        function onOffsetWanted(offset: real) { column.contentY = offset }
    }

    // Past the top as past the end, where the list's footer loads the next chapter.
    Connections {
        target: column.scroller

        function onStartReached() { view.flow.loadPrevious() }
    }

    RefreshView {
        y: ReaderStyle.headerHeight
        width: view.width
        height: view.textBottom - y
        controller: view.flow.refresher
        list: column
        textColor: ReaderStyle.textColor

        AppFlickable {
            id: column

            objectName: "scrollColumn"
            anchors.fill: parent
            contentHeight: ReaderStyle.topPadding + view.flow.columnHeight
            T.ScrollBar.vertical: null
            onContentYChanged: view.flow.setOffset(contentY)

            ReaderGestures {
                width: column.width
                height: Math.max(column.height, column.contentHeight)
                enabled: !view.copyMode
                takesWheel: false
                onTapped: position => view.tapped(position)
                onLongPressed: view.longPressed()
            }

            Repeater {
                model: view.flow.nearPages

                PageContent {
                    required page
                    required property real columnY
                    required property real columnEnd

                    x: page.textArea.x
                    y: ReaderStyle.topPadding + columnY
                    visible: y < column.contentY + column.height && ReaderStyle.topPadding + columnEnd > column.contentY
                }
            }
        }
    }
}
