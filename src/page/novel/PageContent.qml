// The lines and pictures of one page. Its corner is that of the text area.
import QtQuick
import Qoru.NetImage
import Qoru.Novel
import Qoru.Widget

PageTextItem {
    id: content

    component Frame: Rectangle {
        color: Qt.alpha(ReaderStyle.textColor, 0.05)
        radius: 4
    }

    width: page.textArea.width
    height: page.textArea.height
    color: ReaderStyle.textColor

    Repeater {
        model: content.page.pictures

        NetworkPicture {
            required property var modelData

            y: modelData.top
            width: content.width
            height: modelData.height
            source: modelData.source
            fit: BoxFit.Contain
            cacheManager: PictureItem.Covers
            placeholder: Frame {}
            errorView: Frame {
                Icon {
                    anchors.centerIn: parent
                    name: "broken_image"
                    size: Math.min(40, parent.height - 8)
                    color: Qt.alpha(ReaderStyle.textColor, 0.3)
                }
            }
        }
    }
}
