// The content of one tab. It is built when `current` first holds, and from then on only hidden.
//
//     Repeater { model: ...; KeepAliveWidget { current: index === controller.tab; RefreshView { ... } } }
import QtQuick

Loader {
    id: loader

    default property Component content
    property bool current: false

    anchors.fill: parent
    sourceComponent: content
    active: false
    visible: current
    focus: current

    Binding { loader.active: true; when: loader.current; restoreMode: Binding.RestoreNone }
}
