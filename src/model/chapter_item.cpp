/*
 * Converts chapters to and from JSON and keeps a chapter list whose copies share one state. The
 * constructors set the size, last name and store key, which are then read without the lock;
 * items() fills the chapters under the lock on first use, and iteration goes through it.
 */
#include "model/chapter_item.h"

#include <mutex>

#include "model/record_json.h"

namespace qoru {

ChapterItem ChapterItem::fromJson(const Json& json) {
    return plainRecordFromJson<ChapterItem>(json, "chapters");
}

Json ChapterItem::toJson(bool all) const {
    // The callback returns true for a field to leave out.
    return recordJson(*this, [all](std::string_view key, const Json& value) {
        if (!all && (key == "contentUrl" || key == "cover")) return true;
        return value.is_string() && trim(value.get<QString>()).isEmpty();
    });
}

struct ChapterList::Shared {
    qsizetype size = 0;
    QString lastName;
    QByteArray storeKey;
    std::mutex loading;
    Loader load;  ///< Empty once `chapters` is filled.
    QList<ChapterItem> chapters;
};

ChapterList::ChapterList(QList<ChapterItem> chapters) : shared_(std::make_shared<Shared>()) {
    shared_->size = chapters.size();
    if (!chapters.isEmpty()) shared_->lastName = chapters.constLast().name.value_or(QString());
    shared_->chapters = std::move(chapters);
}

ChapterList::ChapterList(qsizetype size, const QString& lastName, const QByteArray& storeKey, Loader load)
    : ChapterList() {
    shared_->size = size;
    shared_->lastName = lastName;
    shared_->storeKey = storeKey;
    shared_->load = std::move(load);
}

qsizetype ChapterList::size() const {
    return shared_->size;
}

const QString& ChapterList::lastName() const {
    return shared_->lastName;
}

const QList<ChapterItem>& ChapterList::items() const {
    // Every call takes the lock, since a copy on another thread may be loading. The loader is
    // dropped only after its result is stored, so when it throws, the next call tries again.
    const std::scoped_lock lock(shared_->loading);
    if (shared_->load) {
        shared_->chapters = shared_->load();
        shared_->load = nullptr;
    }
    return shared_->chapters;
}

const ChapterItem& ChapterList::at(qsizetype index) const {
    // The known size refuses a bad index before anything is loaded.
    if (index < 0 || index >= size()) throw Error(u"章节不存在"_s);
    return items()[index];
}

const QByteArray& ChapterList::storeKey() const {
    return shared_->storeKey;
}

bool ChapterList::operator==(const ChapterList& other) const {
    // Equal keys settle the comparison without loading either list. Differing keys prove nothing,
    // so sizes and then chapters are compared.
    if (!storeKey().isEmpty() && storeKey() == other.storeKey()) return true;
    return size() == other.size() && items() == other.items();
}

}  // namespace qoru
