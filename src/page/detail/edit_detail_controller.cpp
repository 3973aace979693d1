/*
 * Builds the rows in which an item is edited, each pairing a reader and a writer over one member
 * of the shared item. A writer wraps its edit in a closure and hands it to store, which passes it
 * to ItemRecords::update. If that fails, store shows a toast and has the rows and the title read
 * the item again.
 */
#include "page/detail/edit_detail_controller.h"

#include <QPointer>

#include "utils/utils.h"

namespace qoru {
namespace {

constexpr QChar kSeparator = u'|';

// The label comes first: key "name" with label "名称" gives "名称(name)".
QString caption(const QString& key, const QString& label) {
    return u"%1(%2)"_s.arg(label, key);
}

/// The mark that a row leaves, so that the site's values no longer replace it. The address has none: it is
/// where the item is, and its site may well give another.
std::optional<QString> userFieldOf(const QString& key) {
    if (key == u"detailUrl") return std::nullopt;
    // One key differs from its mark: "desc" becomes "description", while "tags" stays "tags".
    return key == u"desc" ? u"description"_s : key;
}

}  // namespace

EditDetailController::EditDetailController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Detail/EditDetailPage"_s),
      searchItem_(arguments.required<std::shared_ptr<SearchItem>>("searchItem")),
      fields_(navigator, {
                             text(u"name"_s, u"名称"_s, &SearchItem::name),
                             text(u"detailUrl"_s, u"详情地址"_s, &SearchItem::url),
                             text(u"cover"_s, u"封面地址"_s, &SearchItem::cover),
                             text(u"desc"_s, u"简介"_s, &SearchItem::description),
                             list(u"tags"_s, u"分类"_s, &SearchItem::tags),
                             list(u"author"_s, u"作者"_s, &SearchItem::author),
                         }) {
    // The title is the item's name, so it is announced anew whichever row was edited.
    connect(&fields_, &EditFields::edited, this, &EditDetailController::titleChanged);
}

EditFields::Field EditDetailController::text(const QString& key, const QString& label,
                                             std::optional<QString> SearchItem::*member) {
    const auto read = [this, member] { return (*searchItem_.*member).value_or(QString()); };
    const auto write = [this, member, field = userFieldOf(key)](const QString& text) {
        store([=](SearchItem& item) {
            // Taken before the assignment, which overwrites the name when this is the name row.
            const std::optional<QString> previousName = item.name;
            item.*member = text;
            if (field) item.markSetByUser(*field, previousName);
        });
    };
    return {key, caption(key, label), read, write};
}

EditFields::Field EditDetailController::list(const QString& key, const QString& label,
                                             std::optional<QStringList> SearchItem::*member) {
    const auto read = [this, member] { return (*searchItem_.*member).value_or(QStringList()).join(kSeparator); };
    const auto write = [this, member, field = userFieldOf(key)](const QString& text) {
        // An empty field leaves the list as it was.
        if (text.isEmpty()) return;
        QStringList pieces = text.split(kSeparator);
        // "a||b" gives "a" and "b". Blank pieces go, but the others keep their spaces, so "a | b"
        // gives "a " and " b".
        pieces.removeIf([](const QString& piece) { return trim(piece).isEmpty(); });
        store([=](SearchItem& item) {
            item.*member = pieces;
            if (field) item.markSetByUser(*field);
        });
    };
    return {key, caption(key, label), read, write};
}

QCoro::Task<> EditDetailController::store(ItemRecords::Change change) {
    const QPointer alive(this);
    try {
        co_await ItemRecords::update(searchItem_, change);
    } catch (const std::exception& error) {
        // The toast needs no page, but what follows does, and the page may have closed during the
        // update.
        Utils::toast(Utils::getExceptionMessage(error));
        if (!alive) co_return;
        fields_.refresh();
        emit titleChanged();
    }
}

}  // namespace qoru
