/*
 * Checks how settings changed through Profile or AppDataUniqueMange are stored, announced and
 * restored after a restart. Both ways in write to the same record, so a test may set through one
 * and read through the other. effectOf() runs one action and counts what follows, reading the
 * counters only after pending writes are done and events delivered.
 */
#include "database/data_base_utils.h"
#include "database/profile.h"
#include "support/library_fixture.h"

namespace qoru {
namespace {

class Settings : public LibraryTest {
protected:
    /// "saves/notifications" that the action causes.
    static QString effectOf(const std::function<void()>& action) {
        QObject listener;
        // Starts below zero because watch() also calls back once without a change: "0/0" needs
        // exactly that one call.
        int saves = -1;
        int notifications = 0;
        AppDataUniqueMange::collection().watch(&listener, [&] { ++saves; });
        QObject::connect(&Profile::instance(), &Profile::changed, &listener, [&] { ++notifications; });
        action();
        await(DataBaseUtils::database().afterWrites([] {}));
        QCoreApplication::processEvents();
        return u"%1/%2"_s.arg(saves).arg(notifications);
    }

    Profile& profile = Profile::instance();
};

TEST_F(Settings, ChangesFromEverywhereSurviveARestart) {
    profile.setNovelFontSize(50);
    AppDataUniqueMange::setHttpProxy("socks5://127.0.0.1:1080");
    detach(AppDataUniqueMange::addFavoriteGroup("追更"));
    profile.setNovelIndentation(-3);
    profile.setNovelColor(0xFF101010, 0xFFEEEEEE, "paper.jpg", 2);
    detach(AppDataUniqueMange::selectFavoriteGroup("追更"));
    restart();

    // Values out of range come back changed: the 50 set above reads as 40, the -3 as 0.
    EXPECT_EQ(profile.novelFontSize(), 40);
    EXPECT_EQ(profile.novelIndentation(), 0);
    EXPECT_EQ(AppDataUniqueMange::appDataUnique().novelBackgroundColor, 0xFF101010);
    EXPECT_EQ(profile.getNovelBackgroundFit(), 2);
    EXPECT_EQ(AppDataUniqueMange::httpProxy(), "socks5://127.0.0.1:1080");
    EXPECT_EQ(AppDataUniqueMange::appDataUnique().favoriteDisplayGroup, R"({"current":"追更","groups":["追更"]})");
    EXPECT_EQ(AppDataUniqueMange::groupModel().current, "追更");
}

// The steps build on each other: the filter value 3 is saved and announced once, then ignored when
// set again. Copy mode is saved without a notification, while content refresh announces even an
// equal value.
TEST_F(Settings, OnlyRealChangesAreSaved) {
    EXPECT_EQ(effectOf([&] { profile.setNovelFontSize(18.005); }), "0/0");
    EXPECT_EQ(effectOf([&] { profile.setNovelFontSize(18.02); }), "1/1");
    EXPECT_EQ(effectOf([&] { profile.setNovelLongCopyMode(true); }), "1/0");
    EXPECT_EQ(effectOf([&] { profile.setNovelContentRefresh(profile.novelContentRefresh()); }), "0/1");
    EXPECT_EQ(effectOf([&] { profile.setValue("novel_bgImg_filter", 3); }), "1/1");
    EXPECT_EQ(effectOf([&] { profile.setValue("novel_bgImg_filter", 3); }), "0/0");
    EXPECT_EQ(effectOf([&] { profile.setNovelColor(0xFFF5DEB3, 0xFF000000, "", 4); }), "0/0");
    EXPECT_EQ(effectOf([] { AppDataUniqueMange::setHttpTimeOut(15); }), "0/0");
    EXPECT_EQ(effectOf([] { detach(AppDataUniqueMange::addFavoriteGroup("")); }), "0/0");
}

TEST_F(Settings, UnreadableTextsStartEmpty) {
    // The single 1 among the groups makes the whole text unreadable, so "A" is lost with it.
    AppDataUniqueMange::appDataUnique().favoriteDisplayGroup = R"({"current": "A", "groups": ["A", 1]})";
    AppDataUniqueMange::appDataUnique().novelCustomConfig = "[1,2]";
    await(AppDataUniqueMange::update());
    restart();

    EXPECT_EQ(AppDataUniqueMange::groupModel().current, std::nullopt);
    await(AppDataUniqueMange::deleteFavoriteGroup("A"));
    EXPECT_EQ(AppDataUniqueMange::appDataUnique().favoriteDisplayGroup, R"({"current":"","groups":[]})");

    profile.setValue("novel_bgImg_fit", "2");
    // The unreadable array gave way to an empty object, so the new key stands alone. The text "2"
    // is kept as given but does not count as the number 2, hence the 0 below.
    EXPECT_EQ(AppDataUniqueMange::appDataUnique().novelCustomConfig, R"({"novel_bgImg_fit":"2"})");
    EXPECT_EQ(profile.getNovelBackgroundFit(), 0);
}

}  // namespace
}  // namespace qoru
