// Plays or pauses. A ring turns round it while the playback waits.
import QtQuick
import Qoru.Playback
import Qoru.Widget

IconButton {
    id: button

    required property ChapterPlayback playback
    property bool showsWaiting: true

    text: playback.playing ? "暂停" : "播放"
    iconName: playback.playing ? "pause" : "play_arrow"
    color: Theme.primary
    onClicked: playback.toggle()

    ProgressRing {
        anchors { fill: parent; margins: -4 }
        visible: button.showsWaiting && button.playback.waiting
        color: button.color
    }
}
