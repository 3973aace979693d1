// "加载中..." in a box. It comes only after a moment, so that a chapter from the cache shows no flash.
import QtQuick
import Qoru.Widget

Rectangle {
    id: panel

    property bool active: false

    width: Math.ceil(column.width) + 2 * 42
    height: Math.ceil(column.height) + 2 * 20
    radius: 15
    color: Qt.alpha(Theme.surface, 0.75)
    opacity: 0
    visible: opacity > 0
    states: State {
        when: panel.active

        PropertyChanges { target: panel; opacity: 1 }
    }
    transitions: Transition {
        from: ""

        SequentialAnimation {
            PauseAnimation { duration: Theme.quick }
            NumberAnimation { property: "opacity"; duration: Theme.quick }
        }
    }

    Column {
        id: column

        anchors.centerIn: parent
        spacing: 20

        Spinner { anchors.horizontalCenter: parent.horizontalCenter }
        AppText { text: "加载中..."; font.pixelSize: 18 }
    }
}
