// A RuleList under its search field and type filter. While `selecting`, each row has a check box;
// otherwise a button that reports `actionsAsked`, as a long press does.
import QtQuick
import QtQuick.Layouts
import Qoru.ManageSite
import Qoru.Widget

Item {
    id: view

    required property RuleList list
    property bool selecting: false

    component RowBadge: Badge { anchors.verticalCenter: parent.verticalCenter }

    signal tapped(int row)
    signal actionsAsked(int row)

    RowLayout {
        id: filters
        anchors { top: parent.top; topMargin: 12; horizontalCenter: parent.horizontalCenter }
        width: Math.min(view.width - 2 * Theme.margin, Theme.contentWidth)
        spacing: 8

        SearchField {
            implicitHeight: 34
            text: view.list.query
            placeholderText: "搜索名称或host或简介"
            font.pixelSize: Theme.bodySize
            suffixIcon: text === "" ? "" : "cancel"
            suffixText: "清除"
            onTextEdited: view.list.query = text
            onSuffixClicked: view.list.query = ""
        }

        DropDown {
            objectName: "type"
            implicitWidth: 96
            implicitHeight: 34
            radius: height / 2
            options: view.list.typeLabels
            currentIndex: view.list.type
            onChosen: index => view.list.type = index
        }
    }

    AppListView {
        id: rules
        anchors { left: parent.left; right: parent.right; top: filters.bottom; topMargin: 12; bottom: parent.bottom }
        bottomMargin: Theme.margin
        model: view.list.rows
        reuseItems: true

        delegate: CardRow {
            id: row

            required property int index
            required property string name
            required property string summary
            required property string badge
            required property bool disabled
            required property bool selected

            first: index === 0
            last: index === rules.count - 1

            ListTile {
                height: 58
                rightPadding: 8
                text: row.name
                subtitle: row.summary
                subtitleLines: 1
                color: row.disabled ? Theme.hintText : Theme.text
                divider: !row.last
                onClicked: view.tapped(row.index)
                onLongPressed: if (!view.selecting) view.actionsAsked(row.index)

                RowBadge { visible: row.badge !== ""; text: row.badge; color: Theme.orange }
                RowBadge { visible: row.disabled; text: "已禁用"; color: Theme.grey }

                AppCheckBox {
                    visible: view.selecting
                    selected: row.selected
                    focusPolicy: Qt.NoFocus
                    onClicked: view.tapped(row.index)
                }

                IconButton {
                    visible: !view.selecting
                    text: "操作"
                    iconName: "more_horiz"
                    onClicked: view.actionsAsked(row.index)
                }
            }
        }
    }

    StatusView { visible: rules.count === 0; iconName: "search"; text: "没有符合条件的站点" }
}
