// The launch view, then the home page in its place; or what kept the program from starting.
import QtQuick
import Qoru.Loading
import Qoru.Widget

RouteView {
    id: page

    required property AppLoadingController controller
    readonly property bool failed: controller.failure !== ""

    showsMiniPlayer: true // It becomes the home page.
    miniPlayerClearance: ((content.item as ControllerView)?.view as RouteView)?.miniPlayerClearance ?? 0

    Loader {
        id: content
        anchors.fill: parent
        focus: true
        sourceComponent: page.controller.home ? home : page.failed ? failure : page.Window.visibility ? launch : null
    }

    Component {
        id: launch

        Rectangle {
            color: "#3B506B"

            Image { anchors.fill: parent; source: "qrc:/assets/launch_image.png"; cache: false }

            Row {
                anchors.centerIn: parent
                spacing: 5

                Spinner { anchors.verticalCenter: parent.verticalCenter; color: "white" }
                AppText { text: "正在加载."; color: "white"; font.pixelSize: 18 }
            }
        }
    }

    Component {
        id: failure

        AppPage {
            title: "启动失败"

            StatusView {
                failed: true
                text: page.controller.failure
                detail: page.controller.failureDetail
                actionText: "重试"
                onActionClicked: page.controller.retry()
            }
        }
    }

    Component {
        id: home

        ControllerView { controller: page.controller.home }
    }
}
