// Quick categories.
import QtQuick
import QtQuick.Templates as T
import Qoru.Category
import Qoru.Widget

AppPage {
    id: page

    required property KsfenleiController controller
    readonly property bool converted: controller.moreKeys !== ""

    title: "快速分类"
    actions: AppBarAction { text: "复制"; enabled: page.converted; onClicked: page.controller.copy() }

    ScrollColumn {
        anchors.fill: parent

        GroupedSection {
            title: "分类文本"
            footer: "每组首行是筛选的名字，之后每行一个 标题::值。\n组与组之间空一行。"

            AppFlickable {
                width: parent.width
                height: 200

                T.TextArea.flickable: AppTextArea {
                    objectName: "categories"
                    focus: true
                    leftPadding: Theme.margin
                    rightPadding: Theme.margin
                    placeholderText: "sort\n最新::new\n最热::hot\n\ngenre\n玄幻::1\n都市::2"
                    onTextChanged: page.controller.setText(text)
                }
            }
        }

        GroupedSection {
            SwitchTile {
                text: "JSON"
                subtitle: "关闭时，筛选保留文本形式"
                on: page.controller.asJson
                onClicked: page.controller.asJson = !on
            }
        }

        GroupedSection {
            visible: page.converted || page.controller.note !== ""
            title: page.converted ? "可填入筛选 (moreKeys) 的结果" : "无法转换"
            footer: page.converted ? page.controller.note : ""

            SelectableText {
                width: parent.width
                padding: Theme.margin
                text: page.converted ? page.controller.moreKeys : page.controller.note
                color: page.converted ? Theme.text : Theme.error
                font.pixelSize: 13
                wrapMode: TextEdit.WrapAnywhere
            }
        }
    }
}
