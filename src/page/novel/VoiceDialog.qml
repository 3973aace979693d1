// The voices that can read the book. It stays open, so that several can be tried.
import QtQuick
import Qoru.Novel
import Qoru.Widget

AppDialog {
    id: dialog

    required property NovelPageProvider controller

    message: rows.count === 0 ? "没有可用的中文发音" : ""
    preferredWidth: 440
    contentPadding: 0

    Repeater {
        id: rows

        model: dialog.controller.readAloud.voices

        ListTile {
            id: row

            required property int index
            required property string label
            required property bool current

            height: 50
            text: label
            color: current ? Theme.primary : Theme.text
            font.pixelSize: Theme.bodySize
            onClicked: dialog.controller.readAloud.chooseVoice(index)

            Icon { visible: row.current; name: "check"; size: 20; color: Theme.primary }
        }
    }
}
