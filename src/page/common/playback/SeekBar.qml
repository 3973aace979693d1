// The position in the chapter, between the time played and the whole. It seeks when it is let go.
import QtQuick
import QtQuick.Layouts
import Qoru.Playback
import Qoru.Widget

RowLayout {
    id: bar

    required property ChapterPlayback playback
    property alias color: slider.color
    property color textColor: Theme.secondaryText
    readonly property alias pressed: slider.pressed

    component Time: AppText {
        font.pixelSize: Theme.captionSize
    }

    spacing: 0

    Time { text: bar.playback.timeText(slider.pressed ? slider.value : bar.playback.player.position); color: bar.textColor }

    AppSlider {
        id: slider

        objectName: "seekBar"
        Layout.fillWidth: true
        enabled: bar.playback.seekable
        focusPolicy: Qt.NoFocus // The page's arrow keys seek.
        to: Math.max(1, bar.playback.player.duration)
        Accessible.name: "进度"
        onPressedChanged: if (!pressed) bar.playback.seek(value)

        Binding on value {
            when: !slider.pressed
            delayed: true
            value: slider.enabled ? Math.min(bar.playback.player.position, slider.to) : 0
            restoreMode: Binding.RestoreNone
        }
    }

    Time { text: bar.playback.seekable ? bar.playback.timeText(bar.playback.player.duration) : "--:--"; color: bar.textColor }
}
