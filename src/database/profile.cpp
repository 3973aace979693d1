/*
 * Changes the shared settings in memory, then starts a save that the caller does not wait for.
 * Settings without a field of their own are members of one JSON text, which is decoded for each
 * read and encoded again for each change.
 */
#include "database/profile.h"

#include <algorithm>
#include <cmath>

#include "utils/async.h"
#include "utils/log.h"

namespace qoru {
namespace {

constexpr auto kBackgroundFitKey = "novel_bgImg_fit";
constexpr auto kBackgroundFilterKey = "novel_bgImg_filter";

/// A slider reports every pixel; changes this small are not worth a write.
constexpr double kSmallestChange = 0.01;

// If the update throws, the signal is skipped, so listeners hear only of changes that were stored.
QCoro::Task<> save(Profile& profile, Profile::Notify notify) {
    co_await AppDataUniqueMange::update();
    if (notify == Profile::Notify::yes) emit profile.changed();
}

}  // namespace

Profile::Profile() {
    logLine(u"***************  initProfile   **************"_s);
}

Profile& Profile::instance() {
    static Profile profile;
    return profile;
}

void Profile::setNovelAreaTap(const AreaTap& value) {
    settings().novelAreaTap = value;
    saveProfile();
}

void Profile::setNovelColor(quint32 background, quint32 text, const QString& picture, qint64 fit) {
    if (background == novelBackgroundColor() && text == novelFontColor() && picture == novelBackgroundImg()) return;
    settings().novelBackgroundColor = background;
    settings().novelFontColor = text;
    settings().novelBackgroundImg = picture;
    // Written without `setValue`, so that the colours, the picture and the fit share the one save
    // below.
    putCustomValue(kBackgroundFitKey, fit);
    saveProfile();
}

void Profile::setNovelContentRefresh(int value) {
    novelContentRefresh_ = value;
    emit changed();
}

void Profile::setValue(const std::string& key, const Json& value, Notify notify) {
    if (jsonMember(customConfig(), key) == value) return;
    putCustomValue(key, value);
    saveProfile(notify);
}

qint64 Profile::getNovelBackgroundFit() const {
    return getValue<qint64>(kBackgroundFitKey).value_or(0);
}

void Profile::setNovelBackgroundFit(qint64 value) {
    setValue(kBackgroundFitKey, value);
}

qint64 Profile::getNovelBackgroundFilter() const {
    return getValue<qint64>(kBackgroundFilterKey).value_or(0);
}

void Profile::setNovelBackgroundFilter(qint64 value) {
    setValue(kBackgroundFilterKey, value);
}

// Text that does not decode, or decodes to something other than an object, counts as an empty
// object. The next `putCustomValue` then replaces that text with an object holding just its own
// key.
Json Profile::customConfig() {
    const auto config = tryJsonDecode(settings().novelCustomConfig);
    return config && config->is_object() ? *config : Json::object();
}

// Changes the text in memory only; the caller has to start the save. The other keys are carried
// over.
void Profile::putCustomValue(const std::string& key, const Json& value) {
    Json config = customConfig();
    config[key] = value;
    settings().novelCustomConfig = jsonEncode(config);
}

void Profile::setFloatValue(double& field, double value, double lowest, double highest) {
    value = std::clamp(value, lowest, highest);
    // The comparison is with the value held, not with the last one requested, so slow steps add
    // up: from 20, a request for 20.005 is passed over, but 20.015 is taken.
    if (std::abs(value - field) > kSmallestChange) change(field, value);
}

void Profile::setIntValue(qint64& field, qint64 value, qint64 highest) {
    change(field, std::clamp<qint64>(value, 0, highest));
}

void Profile::saveProfile(Notify notify) {
    detach(save(*this, notify));
}

}  // namespace qoru
