// The buttons to the previous and the next chapter, with its children between them.
import QtQuick
import QtQuick.Layouts
import Qoru.Widget
import Qoru.Common

RowLayout {
    id: stepper

    required property ChapterReader chapters
    default property alias content: middle.data

    spacing: 0

    data: [
        AppButton { enabled: stepper.chapters.hasPrevious; text: "上一章"; onClicked: stepper.chapters.previous() },
        RowLayout { id: middle; spacing: 0 },
        AppButton { enabled: stepper.chapters.hasNext; text: "下一章"; onClicked: stepper.chapters.next() }
    ]
}
