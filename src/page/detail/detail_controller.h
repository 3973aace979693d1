#pragma once

#include <memory>

#include "page/common/chapter_roads_model.h"
#include "page/common/favorite_toggle.h"
#include "page/common/script_decryptor.h"
#include "utils/cancellation.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The page of one item, "searchItem", which it shares with its opener and its readers and changes in
/// place. Failures become toasts. Leaving it drops the cached chapters of an item that is no favorite.
class DetailController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString cover READ cover NOTIFY changed)
    Q_PROPERTY(QStringList authors READ authors NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString chaptersHeading READ chaptersHeading NOTIFY changed)
    Q_PROPERTY(QString latestChapter READ latestChapter NOTIFY changed)
    Q_PROPERTY(QString currentChapter READ currentChapter NOTIFY changed)
    Q_PROPERTY(QString openText READ openText NOTIFY changed)
    Q_PROPERTY(bool enableUpdate READ enableUpdate NOTIFY changed)
    Q_PROPERTY(bool detailLoading READ detailLoading NOTIFY changed)
    Q_PROPERTY(bool chapterLoading READ chapterLoading NOTIFY changed)
    Q_PROPERTY(QString heroTag MEMBER heroTag_ CONSTANT)
    Q_PROPERTY(qoru::PictureDecryptor* decrypt READ decrypt CONSTANT)
    Q_PROPERTY(qoru::FavoriteToggle* favorite READ favorite CONSTANT)
    Q_PROPERTY(qoru::ChapterRoadsModel* roads READ roads CONSTANT)

public:
    DetailController(Navigator& navigator, const RouteArguments& arguments);

    QString title() const;
    QString name() const { return searchItem_->name.value_or(QString()); }
    QString cover() const { return searchItem_->cover.value_or(QString()); }
    QStringList authors() const;
    QStringList tags() const;
    QString description() const { return searchItem_->description.value_or(QString()); }
    QString chaptersHeading() const;
    QString latestChapter() const;
    QString currentChapter() const;
    QString openText() const;
    bool enableUpdate() const { return searchItem_->enableUpdate; }
    bool detailLoading() const { return detailLoading_; }
    bool chapterLoading() const { return chapterLoading_; }
    PictureDecryptor* decrypt() { return &decryptor_; }
    FavoriteToggle* favorite() { return &favorite_; }
    ChapterRoadsModel* roads() { return &roads_; }

    void onInit() override;
    QCoro::Task<> onClose() override;

    Q_INVOKABLE void refreshItem();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void reversed();
    Q_INVOKABLE void changeSource() { switchSource(); }
    Q_INVOKABLE void openAddress();
    Q_INVOKABLE void deleteCache();
    Q_INVOKABLE void tooggleEnableUpdates(bool stop);

    Q_INVOKABLE void openDrawer();
    Q_INVOKABLE void open();
    Q_INVOKABLE void openChapter(int row);

    Q_INVOKABLE void searchOnSite(const QString& keyword);
    Q_INVOKABLE void copy(const QString& text);

    /// The menu entry that searches for a selected text; empty when nothing is selected.
    Q_INVOKABLE QString searchEntry(const QString& selected) const;

signals:
    void changed();

private:
    QCoro::Task<> loadData(bool force);
    QCoro::Task<> getDetail();
    QCoro::Task<> getList(bool force);
    QCoro::Task<> read(std::optional<qint64> chapterIndex);
    QCoro::Task<> switchSource();

    /// Takes the position that a reader behind the page, such as the audio under the mini player, has saved.
    void followReading();

    QCoro::Task<> loadRule();
    void setRule(const std::optional<SiteRule>& rule);

    /// False, after a toast, when the item has no rule.
    bool hasRule() const;

    /// Shows the item as it is now, and again when `work` has ended. Its failure is a toast after `failure`.
    QCoro::Task<> showAfter(QCoro::Task<> work, QString failure = QString());
    void show();

    std::shared_ptr<SearchItem> searchItem_;
    QString heroTag_;
    std::optional<SiteRule> rule_;
    std::optional<qint64> followedTime_;  ///< The last read time of the history entry when it was last taken.
    bool detailLoading_ = false;
    bool chapterLoading_ = false;
    ChapterRoadsModel roads_;
    FavoriteToggle favorite_;
    ScriptDecryptor decryptor_;
    Canceller canceller_;
    std::stop_token closed_ = canceller_.token();  ///< A coroutine keeps a copy, as it may outlive the page.
};

}  // namespace qoru
