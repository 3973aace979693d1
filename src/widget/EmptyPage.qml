// The page of an item that no reader can show: its site's type is one this program does not read.
import QtQuick
import Qoru.Widget

AppPage {
    id: page

    required property PageController controller

    title: "空"

    StatusView {
        iconName: "block"
        text: "无法打开这类站点"
        detail: "这个站点的类型没有可用的阅读页面。"
        actionText: "返回"
        onActionClicked: page.back()
    }
}
