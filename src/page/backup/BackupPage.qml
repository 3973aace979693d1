import QtQuick
import Qoru.Backup
import Qoru.Widget

AppPage {
    id: page

    required property BackupController controller

    component JobTile: ListTile {
        id: tile

        property bool running

        chevron: !running

        Spinner { visible: tile.running }
    }

    showsMiniPlayer: true
    title: "备份与恢复"

    ScrollColumn {
        anchors.fill: parent

        GroupedSection {
            title: "备份与恢复本地数据"
            footer: "备份包含站点规则、收藏、历史记录和搜索记录。恢复会覆盖相同的条目，其余数据保持不变。"
            enabled: page.controller.job === BackupController.Idle

            JobTile {
                text: "备份"
                subtitle: page.controller.newestName
                iconName: "archive"
                running: page.controller.job === BackupController.Backup
                onClicked: page.controller.backup()
            }

            JobTile {
                text: "恢复"
                subtitle: "选择文件进行恢复"
                iconName: "settings_backup_restore"
                running: page.controller.job === BackupController.Restore
                onClicked: page.controller.restore()
            }

            JobTile {
                text: "分享"
                subtitle: "分享最近备份到其他app"
                iconName: "share"
                running: page.controller.job === BackupController.Share
                onClicked: page.controller.share()
            }
        }
    }
}
