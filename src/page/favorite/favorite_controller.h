#pragma once

#include <QSet>

#include <map>
#include <memory>

#include "model/favorite_group.h"
#include "model/options.h"
#include "page/common/item_list_model.h"
#include "page/common/stored_items.h"
#include "utils/cancellation.h"
#include "widget/page_controller.h"
#include "widget/refresh_controller.h"

namespace qoru {

/// The shelf: the favorites of the current group, in the chosen order and layout. It follows the stored
/// favorites and the settings for the whole run.
class FavoriteController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* groupFavoriteItems READ groupFavoriteItems CONSTANT)
    Q_PROPERTY(qoru::StoredItems* favoriteItems READ favoriteItems CONSTANT)
    Q_PROPERTY(QAbstractListModel* groupMenu READ groupMenu CONSTANT)
    Q_PROPERTY(qoru::RefreshController* refresher READ refresher NOTIFY settingsChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY settingsChanged)
    Q_PROPERTY(int displayType READ displayType NOTIFY settingsChanged)
    Q_PROPERTY(bool editMode READ editMode NOTIFY editModeChanged)

public:
    explicit FavoriteController(Navigator& navigator);

    QAbstractListModel* groupFavoriteItems() { return shown_.model(); }
    StoredItems* favoriteItems() { return &favoriteItems_; }
    QAbstractListModel* groupMenu() { return &groupMenu_; }
    /// The pull-to-refresh of the group shown. Each group has its own, so that an update check, and the
    /// "刷新中..." that shows it, belong to the group where it was started; it goes on while another is shown.
    RefreshController* refresher();
    QString groupName() const;
    int displayType() const;
    bool editMode() const { return editMode_; }

    /// A tap opens the reader, or in edit mode flips the row's selection unless its audio is playing.
    /// A long press opens the detail page.
    Q_INVOKABLE void tap(int row);
    Q_INVOKABLE void longPress(int row);
    Q_INVOKABLE void flipSelection(int row);

    /// A row of `groupMenu`.
    Q_INVOKABLE void chooseGroup(int row);

    Q_INVOKABLE void importBook() { pickBook(); }
    Q_INVOKABLE void showManageGroup();
    Q_INVOKABLE void showLayoutManage();
    Q_INVOKABLE void clearFavorite();

    // The selection outlasts a change of group, and ends with edit mode.
    Q_INVOKABLE void toggleEditMode() { setEditMode(!editMode_); }
    Q_INVOKABLE void reverseSelect();
    Q_INVOKABLE void deleteSelect();
    Q_INVOKABLE void moveSelect();

    void onInit() override;
    QCoro::Task<> onClose() override;

signals:
    void settingsChanged();
    void editModeChanged();

private:
    enum class Destination { reader, detail };
    using Group = std::optional<QString>;

    void loadGroups();
    ItemListModel::Items sortItems() const;
    void showItems();
    QList<qint64> shownIds() const;

    void setEditMode(bool editMode);
    void toogleSelect(const QList<qint64>& ids);
    QSet<qint64> takeSelection();

    QCoro::Task<> open(SearchItem shown, Destination destination);
    QCoro::Task<> pickBook();
    QCoro::Task<> askAndMove();
    QCoro::Task<LoadResult> checkForUpdates();

    StoredItems favoriteItems_;
    ItemListModel shown_{ScriptDecryptor::Place::favorite};
    FavoriteGroupModel favoriteGroupModel_;  ///< As shown.
    OrderType order_ = OrderType::last;
    ListModel<Group> groupMenu_;
    std::map<QString, std::unique_ptr<RefreshController>> refreshers_;  ///< By group title.
    bool editMode_ = false;
    QSet<qint64> selection_;
    Canceller canceller_;
};

}  // namespace qoru
