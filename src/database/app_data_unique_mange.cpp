/*
 * Holds the settings record and the favorite groups in two function-local statics, which the rest
 * of the class reads and changes through references. initialization fills both from the store. A
 * setter changes one field of the record and starts a save, while a group operation changes the
 * model, has it encoded as JSON into the record, and waits for the save.
 */
#include "database/app_data_unique_mange.h"

#include "companion_bridge/companion_lib.h"
#include "database/repository.h"

namespace qoru {
namespace {

FavoriteGroupModel& groups() {
    static FavoriteGroupModel model;
    return model;
}

/// A text that cannot be read stays stored until the next group operation.
FavoriteGroupModel readGroups(const QString& text) {
    try {
        return FavoriteGroupModel::fromJson(jsonDecode(text));
    } catch (const Error&) {
        // The empty model replaces only the groups in memory. The record keeps the unreadable
        // text, so a setter's save writes it back as it was.
        return {};
    }
}

QCoro::Task<qint64> saveGroups() {
    // The store sees only the record, so the model has to be encoded into it before the save
    // starts.
    AppDataUniqueMange::appDataUnique().favoriteDisplayGroup = jsonEncode(groups().toJson());
    return AppDataUniqueMange::update();
}

template <typename Value>
void change(Value& field, const Value& value) {
    // std::exchange assigns the new value and gives the old one, so setting an equal value starts
    // no save.
    if (std::exchange(field, value) != value) detach(AppDataUniqueMange::update());
}

}  // namespace

Collection<AppDataUnique> AppDataUniqueMange::collection() {
    return repository::collection<AppDataUnique>();
}

void AppDataUniqueMange::initialization() {
    try {
        const auto stored = collection().get(AppDataUnique::recordId());
        // Leaves before anything is assigned, so the settings in memory stay as they are and the
        // companion library is given none.
        if (!stored) throw StateError(u"没有设置记录"_s);
        appDataUnique() = *stored;
        groups() = readGroups(stored->favoriteDisplayGroup);
        // The getters read the record in memory, so this has to follow its assignment.
        httpSetConfig(httpConnectTimeOut(), httpProxy(), httpTimeOut());
    } catch (const std::exception& error) {
        Utils::toast(u"初始app数据错误!"_s + errorText(error));
    }
}

AppDataUnique& AppDataUniqueMange::appDataUnique() {
    static AppDataUnique settings;
    return settings;
}

QCoro::Task<qint64> AppDataUniqueMange::update(const AppDataUnique& settings) {
    return repository::put(settings);
}

void AppDataUniqueMange::setHttpConnectTimeOut(qint64 seconds) {
    change(appDataUnique().httpConnectTimeOut, seconds);
}

void AppDataUniqueMange::setHttpTimeOut(qint64 seconds) {
    change(appDataUnique().httpTimeOut, seconds);
}

void AppDataUniqueMange::setHttpProxy(const QString& proxy) {
    change(appDataUnique().httpProxy, proxy);
}

void AppDataUniqueMange::setAudioRepeatMode(qint64 mode) {
    change(appDataUnique().audioRepeatMode, mode);
}

const FavoriteGroupModel& AppDataUniqueMange::groupModel() {
    return groups();
}

QCoro::Task<> AppDataUniqueMange::addFavoriteGroup(QString name) {
    if (name.isEmpty()) co_return;
    if (!groups().groups.contains(name)) groups().groups.append(name);
    co_await saveGroups();
}

QCoro::Task<> AppDataUniqueMange::selectFavoriteGroup(std::optional<QString> name) {
    groups().current = std::move(name);
    co_await saveGroups();
}

QCoro::Task<> AppDataUniqueMange::deleteFavoriteGroup(QString name) {
    if (name.isEmpty()) co_return;
    groups().groups.removeOne(name);
    // An empty text, not nothing: nothing would select all favorites. This happens whichever group
    // was selected before.
    groups().current = QString();
    co_await saveGroups();
}

}  // namespace qoru
