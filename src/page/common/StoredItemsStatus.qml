// What stands in place of StoredItems while they are read, and when there are none or they cannot be read.
import QtQuick
import Qoru.Common
import Qoru.Widget

StatusView {
    required property StoredItems stored
    property string emptyIcon
    property string emptyText

    readonly property bool empty: !loading && !failed

    loading: !stored.loaded
    failed: stored.failure !== ""
    iconName: failed ? "error_outline" : emptyIcon
    text: loading ? "" : failed ? "加载失败" : emptyText
    detail: stored.failure
}
