#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

#include "model/property.h"

namespace qoru {

/// One entry of an item's chapter list.
struct ChapterItem {
    std::optional<QString> contentUrl;  ///< Only carried, like `cover`.
    std::optional<QString> cover;
    std::optional<QString> name;
    std::optional<QString> time;
    std::optional<QString> url;
    std::optional<QString> roadName;
    std::optional<qint64> roadIndex;
    std::optional<qint64> maxRoadCount;  ///< Set on every chapter of a list that has roads.

    /// Throws TypeError for a value of the wrong kind.
    static ChapterItem fromJson(const nlohmann::ordered_json& json);

    /// Leaves out blank texts, and without `all` also "contentUrl" and "cover".
    nlohmann::ordered_json toJson(bool all = true) const;

    bool operator==(const ChapterItem&) const = default;
};

template <>
inline constexpr auto kProperties<ChapterItem> = std::tuple{
    Property{"contentUrl", &ChapterItem::contentUrl},
    Property{"cover", &ChapterItem::cover},
    Property{"roadIndex", &ChapterItem::roadIndex},
    Property{"name", &ChapterItem::name},
    Property{"time", &ChapterItem::time},
    Property{"roadName", &ChapterItem::roadName},
    Property{"maxRoadCount", &ChapterItem::maxRoadCount},
    Property{"url", &ChapterItem::url},
};

/// An item's chapters: an immutable list that is cheap to copy, on any thread.
///
/// The shelf reads every favorite after every change, and a favorite has thousands of chapters. So a
/// list that comes from the database knows only its size and its last name until its chapters are first
/// asked for; that first use throws if the stored list is damaged. To change a list, assign a new one.
class ChapterList {
public:
    using Loader = std::function<QList<ChapterItem>()>;

    ChapterList(QList<ChapterItem> chapters = {});

    /// A list that the database keeps under `storeKey`.
    ChapterList(qsizetype size, const QString& lastName, const QByteArray& storeKey, Loader load);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }

    /// Of the last chapter; empty when there is none or it has no name.
    const QString& lastName() const;

    const QList<ChapterItem>& items() const;
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }

    /// Throws Error when the list has no such chapter.
    const ChapterItem& at(qsizetype index) const;

    /// Empty unless the list came from the database.
    const QByteArray& storeKey() const;

    bool operator==(const ChapterList& other) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace qoru
