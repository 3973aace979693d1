// The buttons in the app bar of a media reader: favorite, refresh and the chapter sheet.
import QtQuick
import Qoru.Widget
import Qoru.Common

Row {
    id: buttons

    required property ReaderActions reader
    property bool chaptersVisible: true

    spacing: 2

    AppBarAction {
        text: buttons.reader.favorite.isFavorite ? "移出收藏" : "加入收藏"
        iconName: buttons.reader.favorite.isFavorite ? "favorite" : "favorite_border"
        onClicked: buttons.reader.favorite.toggle()
    }

    AppBarAction { text: "刷新"; iconName: "refresh"; onClicked: buttons.reader.chapters.refresh() }

    AppBarAction {
        visible: buttons.chaptersVisible
        enabled: buttons.reader.chapters.count > 0
        text: "目录"
        iconName: "format_list_bulleted"
        onClicked: buttons.reader.showChapters()
    }
}
