// The reader's colour and picture.
import QtQuick
import Qoru.Novel

Rectangle {
    color: ReaderStyle.backgroundColor

    BackgroundPicture {
        anchors.fill: parent
        picture: ReaderStyle.backgroundPicture
        fit: ReaderStyle.backgroundFit
    }
}
