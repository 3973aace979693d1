// The page of an item that no reader can show.
import QtQuick
import Qoru.Widget

AppPage {
    required property PageController controller

    title: "空"
}
