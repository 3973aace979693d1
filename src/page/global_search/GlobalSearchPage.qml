// The search over all sites: the field in the bar, and under it the history or the hits.
import QtQuick
import Qoru.Common
import Qoru.GlobalSearch
import Qoru.Widget

AppPage {
    id: page

    required property GlobalSearchController controller

    function search(keyword) {
        field.text = keyword;
        field.focus = false;
        controller.search(keyword);
    }

    showsMiniPlayer: true
    backVisible: false
    actions: AppBarAction { text: "取消"; onClicked: page.back() }

    titleItem: SearchField {
        id: field

        readonly property bool clears: activeFocus && text !== ""

        focus: true
        suffixIcon: clears ? "clear" : "pets"
        suffixText: clears ? "清除" : "搜索选项"
        onSuffixClicked: clears ? clear() : page.controller.showSearchOption()
        onTextEdited: page.controller.showHistory()
        onAccepted: page.search(text)
    }

    KeywordHistoryView {
        anchors.fill: parent
        visible: !page.controller.showSearchList
        history: page.controller.history
        onChosen: keyword => page.search(keyword)
    }

    ItemListView {
        id: results
        anchors.fill: parent
        visible: page.controller.showSearchList
        model: page.controller.filterResults
        displayType: page.controller.searchDisplayType
        siteNameVisible: true
        grid4Ratio: 1.3
        gridAutoRatio: 0.64
        onTapped: row => page.controller.openDetail(row)
        onLongPressed: row => page.controller.openReader(row)

        StatusView {
            visible: results.count === 0
            loading: page.controller.searching
            iconName: "search"
            text: loading ? "" : "没有搜索结果"
        }
    }
}
