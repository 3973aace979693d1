// A site's own icon, or that of its type while there is none to show.
import QtQuick
import Qoru.NetImage
import Qoru.Widget

Item {
    id: root

    property string source
    property int siteType

    implicitWidth: 44
    implicitHeight: 44

    Component {
        id: typeIcon

        Rectangle {
            radius: 12
            color: Theme.secondaryContainer

            Icon {
                anchors.centerIn: parent
                name: ["image", "headset", "play_circle_filled", "rss_feed", "book"][root.siteType] ?? "public"
                color: Theme.primary
            }
        }
    }

    Component {
        id: ownIcon
        NetworkPicture { source: root.source; fit: BoxFit.Contain; radius: 12; placeholder: typeIcon; errorView: typeIcon }
    }

    Loader { anchors.fill: parent; sourceComponent: root.source === "" ? typeIcon : ownIcon }
}
