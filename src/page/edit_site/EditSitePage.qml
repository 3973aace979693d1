// The rule editor.
import QtQuick
import Qoru.EditSite
import Qoru.Widget

AppPage {
    id: page

    required property EditSiteController controller

    title: controller.title

    actions: [
        AppBarAction { text: "登录"; iconName: "account_circle"; onClicked: page.controller.login() },
        AppBarAction { text: "调试"; iconName: "bug_report"; onClicked: page.controller.debug() },
        AppBarAction { text: "保存"; onClicked: page.controller.save() }
    ]

    tabs: AppTabBar {
        stretch: true
        titles: ["基本", "搜索", "发现", "详情", "目录", "正文"]
        currentIndex: page.controller.tab
        onChosen: index => page.controller.tab = index
    }

    KeepAliveWidget {
        current: page.controller.tab === 0

        RuleFormView {
            form: page.controller.site
            optionsFirst: true
            refusedField: page.controller.refusedField

            SelectableText {
                width: parent.width
                leftPadding: Theme.margin
                text: page.controller.identity
                color: Theme.secondaryText
                font.pixelSize: Theme.captionSize
            }
        }
    }

    KeepAliveWidget { current: page.controller.tab === 1; RuleFormView { form: page.controller.search } }
    KeepAliveWidget { current: page.controller.tab === 2; DiscoverTabsView { tabs: page.controller.discover } }
    KeepAliveWidget { current: page.controller.tab === 3; RuleFormView { form: page.controller.detail } }
    KeepAliveWidget { current: page.controller.tab === 4; RuleFormView { form: page.controller.chapter } }
    KeepAliveWidget { current: page.controller.tab === 5; RuleFormView { form: page.controller.content } }
}
