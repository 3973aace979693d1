// A book's bookmarks, in the reader's colours.
import QtQuick
import QtQuick.Layouts
import Qoru.Novel
import Qoru.Widget

AppListView {
    id: list

    required property Bookmarks bookmarks

    topMargin: 5
    bottomMargin: 5
    model: bookmarks.items

    delegate: Pressable {
        id: row

        required property int index
        required property string desc
        required property string name

        width: list.width
        leftPadding: Theme.margin
        rightPadding: 10
        topPadding: 8
        bottomPadding: 10
        highlight: ReaderStyle.textColor
        Accessible.name: name
        onClicked: list.bookmarks.open(index)

        background: Item {
            Divider { anchors.bottom: parent.bottom; inset: 8; color: Qt.alpha(ReaderStyle.textColor, 0.12) }
        }

        contentItem: RowLayout {
            spacing: 8

            ColumnLayout {
                spacing: 3

                AppText {
                    Layout.fillWidth: true
                    text: row.desc
                    color: ReaderStyle.textColor
                    font { pixelSize: Theme.labelSize; weight: Font.Medium }
                    maximumLineCount: 1
                }

                AppText {
                    Layout.fillWidth: true
                    text: row.name
                    color: Qt.alpha(ReaderStyle.textColor, 0.65)
                    font.pixelSize: Theme.captionSize
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                }
            }

            IconButton {
                text: "删除"
                iconName: "delete_outline"
                iconSize: 18
                color: ReaderStyle.textColor
                onClicked: list.bookmarks.deleteBookmark(row.name)
            }
        }
    }

    AppText {
        parent: list
        anchors.centerIn: parent
        visible: list.count === 0
        text: "还没有书签 ^-^"
        color: Qt.alpha(ReaderStyle.textColor, 0.65)
    }
}
