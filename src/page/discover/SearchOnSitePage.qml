// The search of one site.
import QtQuick
import Qoru.Common
import Qoru.Discover
import Qoru.Widget

AppPage {
    id: page

    required property SearchOnSiteController controller

    function search(keyword: string) {
        field.focus = false;
        controller.search(keyword);
    }

    showsMiniPlayer: true
    miniPlayerClearance: results.visible ? results.controlsHeight : 0
    backVisible: false
    titleItem: SearchField {
        id: field
        text: page.controller.keyword
        onTextEdited: page.controller.edit(text)
        onAccepted: page.search(text)
        Component.onCompleted: focus = !page.controller.showSearchList
    }
    actions: AppBarAction { text: "取消"; onClicked: page.controller.close() }

    KeywordHistoryView {
        anchors.fill: parent
        visible: !page.controller.showSearchList
        history: page.controller.history
        onChosen: keyword => page.search(keyword)
    }

    SearchResultView {
        id: results
        anchors.fill: parent
        visible: page.controller.showSearchList
        listData: page.controller.searchListItem
        emptyText: "没有找到相关内容"
    }
}
