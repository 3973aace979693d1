// The header or footer of a RefreshView.
import QtQuick
import Qoru.Widget

Item {
    id: view

    required property RefreshIndicator indicator
    property bool pullsUp: false
    property color color: Theme.text
    readonly property color iconColor: Qt.alpha(color, 0.7)
    readonly property int phase: indicator.phase
    // Most are never pulled into sight: what they show is made when they first are.
    property bool shown: false
    Binding { view.shown: true; when: view.visible; restoreMode: Binding.RestoreNone }

    Loader {
        anchors.fill: parent
        active: view.shown

        sourceComponent: Item {
            Item {
                anchors { right: texts.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                width: 20
                height: 20

                Spinner { visible: view.phase === RefreshIndicator.Running; color: view.iconColor }

                Icon {
                    anchors.fill: parent
                    visible: view.phase === RefreshIndicator.Idle || view.phase === RefreshIndicator.Armed
                    name: view.pullsUp ? "arrow_upward" : "arrow_downward"
                    size: 20
                    color: view.iconColor
                    rotation: view.phase === RefreshIndicator.Armed ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: Theme.quick } }
                }

                Icon {
                    anchors.fill: parent
                    name: view.phase === RefreshIndicator.Succeeded ? "done"
                        : view.phase === RefreshIndicator.Failed ? "error_outline"
                        : view.phase === RefreshIndicator.NoMore ? "inbox" : ""
                    size: 20
                    color: view.phase === RefreshIndicator.Failed ? Theme.error : view.iconColor
                }
            }

            Column {
                id: texts
                anchors { centerIn: parent; horizontalCenterOffset: 15 }
                width: 96

                AppText { text: view.indicator.text; color: view.color }
                AppText { text: view.indicator.message; color: Qt.alpha(view.color, 0.55); font.pixelSize: 11 }
            }
        }
    }
}
