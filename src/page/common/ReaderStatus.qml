// Stands in for a chapter that is loading or has failed, and offers to try again.
import QtQuick
import Qoru.Widget
import Qoru.Common

StatusView {
    required property ChapterReader chapters

    visible: chapters.loading || chapters.failed
    loading: chapters.loading
    failed: chapters.failed
    text: failed ? "加载失败" : chapters.chapterName
    detail: chapters.error
    actionText: failed ? "重试" : ""
    onActionClicked: chapters.refresh()
}
