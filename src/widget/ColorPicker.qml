// Twenty ready colours over a field of shades, sliders for hue and opacity, and the colour's numbers.
// It starts at `startColor` and reports every step of the user's by `picked`.
import QtQuick
import QtQuick.Templates as T
import Qoru.Widget

Column {
    id: picker

    property alias startColor: mixer.color
    readonly property color opaque: Qt.alpha(mixer.color, 1)
    readonly property color pureHue: Qt.hsva(mixer.hue, 1, 1, 1)

    signal picked(color color)

    component Knob: Rectangle {
        width: 20
        height: 20
        radius: 10
        border { color: "white"; width: 2 }

        Rectangle { anchors { fill: parent; margins: -1 } radius: 11; color: "transparent"; border.color: "#40000000" }
    }

    component Strip: T.Slider {
        id: strip

        property alias gradient: track.gradient
        property alias knobColor: knob.color

        width: parent.width
        height: 24
        focusPolicy: Qt.TabFocus
        stepSize: 0.01

        background: Rectangle { id: track; y: 6; width: strip.width; height: 12; radius: 6; border.color: Theme.divider }
        handle: Knob { id: knob; x: strip.position * (strip.width - width); y: 2; scale: strip.visualFocus ? 1.2 : 1 }
    }

    spacing: 8

    ColorMixer { id: mixer; onPicked: color => picker.picked(color) }

    Grid {
        columns: 7
        columnSpacing: (picker.width - 7 * 36) / 6
        rowSpacing: 8
        bottomPadding: 4

        Repeater {
            model: ["#F44336", "#E91E63", "#9C27B0", "#673AB7", "#3F51B5", "#2196F3", "#03A9F4", "#00BCD4", "#009688", "#4CAF50",
                    "#8BC34A", "#CDDC39", "#FFEB3B", "#FFC107", "#FF9800", "#FF5722", "#795548", "#9E9E9E", "#607D8B", "#000000"]

            Pressable {
                id: swatch

                required property string modelData
                readonly property color color: modelData

                width: 36
                height: 36
                radius: 18
                text: modelData
                highlight: 0.3 * color.r + 0.59 * color.g + 0.11 * color.b > 0.6 ? "black" : "white"
                onClicked: mixer.pick(color)

                background: Rectangle { radius: swatch.radius; color: swatch.color; border.color: Theme.divider }
                contentItem: Icon { name: Qt.colorEqual(swatch.color, mixer.color) ? "check" : ""; size: 20; color: swatch.highlight }
            }
        }
    }

    Rectangle {
        id: shades

        objectName: "shades"
        width: parent.width
        height: Math.round(0.6 * width)
        radius: 8
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "white" }
            GradientStop { position: 1; color: picker.pureHue }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: "black" }
            }
        }

        Knob { x: mixer.saturation * shades.width - 10; y: (1 - mixer.value) * shades.height - 10; color: picker.opaque }

        MouseArea {
            anchors.fill: parent
            preventStealing: true
            cursorShape: Qt.CrossCursor
            onPressed: mouse => mixer.pickShade(mouse.x / width, 1 - mouse.y / height)
            onPositionChanged: mouse => mixer.pickShade(mouse.x / width, 1 - mouse.y / height)
        }
    }

    Strip {
        objectName: "hue"
        Accessible.name: "色相"
        value: mixer.hue
        knobColor: picker.pureHue
        onMoved: mixer.pickHue(value)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#FF0000" }
            GradientStop { position: 1 / 6; color: "#FFFF00" }
            GradientStop { position: 2 / 6; color: "#00FF00" }
            GradientStop { position: 3 / 6; color: "#00FFFF" }
            GradientStop { position: 4 / 6; color: "#0000FF" }
            GradientStop { position: 5 / 6; color: "#FF00FF" }
            GradientStop { position: 1; color: "#FF0000" }
        }
    }

    Strip {
        objectName: "alpha"
        Accessible.name: "不透明度"
        value: mixer.alpha
        knobColor: picker.opaque
        onMoved: mixer.pickAlpha(value)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.alpha(picker.opaque, 0) }
            GradientStop { position: 1; color: picker.opaque }
        }
    }

    Grid {
        columns: 4

        Repeater {
            model: 12

            AppText {
                required property int index

                width: picker.width / 4
                height: 20
                text: mixer.readouts[index]
                color: index % 4 === 0 ? Theme.secondaryText : Theme.text
                font.pixelSize: 13
                horizontalAlignment: index % 4 === 0 ? Text.AlignLeft : Text.AlignRight
            }
        }
    }
}
