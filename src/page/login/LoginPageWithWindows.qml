import QtQuick
import Qoru.Login
import Qoru.WebView
import Qoru.Widget

AppPage {
    id: page

    required property LoginController controller

    title: "登录"
    backVisible: false
    leading: AppBarAction { text: "完成"; font.bold: true; onClicked: page.controller.finish() }
    actions: [
        Spinner { width: 36; height: 36; visible: page.controller.loading; color: Theme.appBarText },
        AppBarAction {
            visible: !page.controller.loading
            text: "刷新"
            iconName: "refresh"
            onClicked: page.controller.reload()
        }
    ]

    Webview {
        anchors.fill: parent
        visible: page.controller.ready && page.controller.error === ""
        focus: true
        controller: page.controller.webview
    }

    StatusView { visible: !page.controller.ready && page.controller.loading; loading: true }

    StatusView {
        visible: page.controller.error !== ""
        failed: true
        text: "登录页面加载失败"
        detail: page.controller.error
        actionText: "重试"
        onActionClicked: page.controller.reload()
    }
}
