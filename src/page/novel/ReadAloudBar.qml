// The bar that stands in for the others while the book is read aloud.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

ReaderBar {
    id: bar

    required property ReadAloud readAloud

    component Pace: Icon { size: 25; color: ReaderStyle.barTextColor }

    component Command: AppButton {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 44
        color: ReaderStyle.barTextColor
        font.pixelSize: 20
    }

    height: rows.y + rows.height + 28

    ColumnLayout {
        id: rows

        anchors.horizontalCenter: parent.horizontalCenter
        y: 15
        width: Math.min(bar.width - 60, 480)
        spacing: 20

        RowLayout {
            spacing: 8

            Pace { name: "directions_walk" }

            ReaderSlider {
                objectName: "rateSlider"
                Layout.fillWidth: true
                Accessible.name: "语速"
                value: bar.readAloud.ttsRate
                onMoved: bar.readAloud.ttsRate = value
            }

            Pace { name: "directions_run" }
        }

        RowLayout {
            spacing: 8

            Command { text: "发音"; onClicked: bar.readAloud.showSelectVoices() }
            Command { text: "暂停"; onClicked: bar.readAloud.pauseTTS() }
            Command { text: "朗读"; onClicked: bar.readAloud.speak() }
        }

        AppButton {
            Layout.alignment: Qt.AlignHCenter
            implicitHeight: 44
            kind: AppButton.Tonal
            text: "退出朗读模式"
            iconName: "power_settings_new"
            color: ReaderStyle.barTextColor
            font.pixelSize: Theme.labelSize
            onClicked: bar.readAloud.stopTTS()
        }
    }
}
