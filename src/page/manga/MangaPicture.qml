// One picture of a chapter. Its number and progress stand in for it, and after a failure a way to try again.
import QtQuick
import Qoru.NetImage
import Qoru.Widget

NetworkPicture {
    id: picture

    required property int pictureIndex
    required property string pictureSource

    source: pictureSource

    placeholder: Item {
        visible: picture.status !== PictureItem.Ready

        AppText {
            anchors.centerIn: parent
            text: picture.pictureIndex + 1
            color: Theme.hintText
            font.pixelSize: 20
        }

        ProgressRing {
            anchors.centerIn: parent
            width: 64
            height: 64
            visible: picture.downloading && picture.onScreen
            value: picture.progress > 0 ? picture.progress : -1
        }

        Divider { anchors.bottom: parent.bottom }
    }

    errorView: StatusView {
        iconName: "broken_image"
        text: `第 ${picture.pictureIndex + 1} 张图片加载失败`
        actionText: "重试"
        onActionClicked: picture.reload()
    }
}
