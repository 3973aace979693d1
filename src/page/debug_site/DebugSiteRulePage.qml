// The rule debugger.
import QtQuick
import QtQuick.Layouts
import Qoru.DebugSite
import Qoru.Widget

AppPage {
    id: page

    required property DebugSiteRuleModel controller
    readonly property bool hasRun: controller.summary !== ""
    readonly property real columnWidth: Math.min(width - 2 * Theme.margin, Theme.contentWidth)

    title: "调试"
    actions: AppBarAction { text: "日志"; onClicked: page.controller.openLog() }

    tabs: AppTabBar {
        stretch: true
        titles: page.controller.operationNames
        currentIndex: page.controller.operation
        onChosen: index => page.controller.operation = index
    }

    Rectangle {
        id: controls
        width: parent.width
        height: column.height
        color: Theme.surface

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.columnWidth
            topPadding: 12
            spacing: 6

            RowLayout {
                width: parent.width
                spacing: 8

                AppTextField {
                    objectName: "input"
                    Layout.fillWidth: true
                    implicitHeight: 36
                    visible: placeholderText !== ""
                    focus: true
                    text: page.controller.input
                    placeholderText: page.controller.inputHint
                    onTextEdited: page.controller.input = text
                    onAccepted: page.controller.run()
                }

                DropDown {
                    Layout.fillWidth: true
                    visible: page.controller.inputHint === ""
                    enabled: page.controller.tabNames.length > 0
                    options: enabled ? page.controller.tabNames : ["没有分页"]
                    currentIndex: page.controller.tabIndex
                    onChosen: index => page.controller.tabIndex = index
                }

                AppTextField {
                    objectName: "page"
                    implicitWidth: 62
                    implicitHeight: 36
                    leftPadding: 6
                    rightPadding: 26
                    horizontalAlignment: TextInput.AlignRight
                    visible: page.controller.paged
                    text: page.controller.pageIndex
                    validator: IntValidator { bottom: 1; top: 9999 }
                    Accessible.name: "页码"
                    onTextEdited: if (acceptableInput) page.controller.pageIndex = parseInt(text)
                    onAccepted: page.controller.run()

                    AppText { x: parent.width - 22; height: parent.height; text: "页"; color: Theme.secondaryText }
                }

                AppButton {
                    kind: page.controller.running ? AppButton.Tonal : AppButton.Filled
                    text: page.controller.running ? "停止" : "运行"
                    onClicked: page.controller.running ? page.controller.stop() : page.controller.run()
                }
            }

            AppTabBar {
                width: parent.width
                height: 36
                stretch: true
                color: Theme.primary
                idleColor: Theme.secondaryText
                titles: ["数据", "请求", "响应", "协议"]
                currentIndex: page.controller.pane
                onChosen: index => page.controller.pane = index
            }
        }

        Divider { anchors.bottom: parent.bottom }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: controls.bottom; bottom: statusBar.top }

        TextBlocksView {
            id: results
            anchors.fill: parent
            blocks: page.controller.blocks
            actions: page.controller.nextSteps
            onActionChosen: (block, action) => page.controller.follow(block, action)
        }

        StatusView {
            visible: results.count === 0
            loading: page.controller.running
            failed: page.controller.error !== ""
            iconName: failed ? "error_outline" : page.hasRun ? "inbox" : "bug_report"
            text: loading ? "" : failed ? "运行失败" : page.hasRun ? "没有内容" : "尚未运行"
            detail: loading || page.hasRun ? page.controller.error : "搜索和发现的结果可以接着往下调试。"
        }
    }

    Rectangle {
        id: statusBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: page.hasRun ? 36 : 0
        visible: page.hasRun
        color: Theme.surface

        Divider {}

        RowLayout {
            anchors.centerIn: parent
            width: page.columnWidth

            AppText { Layout.fillWidth: true; text: page.controller.summary; color: Theme.secondaryText; font.pixelSize: 13 }

            AppButton {
                implicitHeight: 28
                visible: page.controller.newErrors > 0
                text: `${page.controller.newErrors} 个错误`
                iconName: "error_outline"
                color: Theme.error
                font.pixelSize: 13
                onClicked: page.controller.openLog()
            }
        }
    }
}
