// The cover of a row of an ItemListModel.
import QtQuick
import Qoru.Widget

UIImageItem {
    required property var item

    cover: item.cover ?? ""
    heroTag: item.heroTag ?? ""
    decrypt: item.decrypt ?? null
    radius: 3
}
