import QtQuick
import Qoru.ProxySetting
import Qoru.Widget

AppPage {
    id: page

    required property ProxySettingController controller

    title: "网络设置"
    actions: AppBarAction { text: "完成"; onClicked: page.controller.save() }

    ScrollColumn {
        anchors.fill: parent

        GroupedSection {
            title: "网络设置"
            footer: "代理留空表示直接连接。超时以秒为单位。"

            FieldTile {
                label: "代理:"
                placeholderText: "socks5://127.0.0.1:1080"
                text: page.controller.proxy
                field.inputMethodHints: Qt.ImhUrlCharactersOnly
                onTextEdited: page.controller.proxy = text
                onAccepted: page.controller.save()
            }

            FieldTile {
                label: "连接超时:"
                placeholderText: "连接超时时间,以秒为单位"
                text: page.controller.connectTimeOut
                field.inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: page.controller.connectTimeOut = text
                onAccepted: page.controller.save()
            }

            FieldTile {
                label: "请求超时:"
                placeholderText: "请求超时时间,以秒为单位"
                text: page.controller.timeOut
                field.inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: page.controller.timeOut = text
                onAccepted: page.controller.save()
            }
        }
    }
}
