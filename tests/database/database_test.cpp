/*
 * Runs transactions against a real library file and checks what readers, watchers and the file
 * itself show afterwards. Writes are tasks that are awaited or detached, while reads return at
 * once, so several tests depend on the order in which the two happen. A second SqliteConnection on
 * the same path counts rows or damages them behind the library's back, and restart() then shows
 * what really reached the file. Storage faults are produced with a file size limit and a small
 * mounted disk.
 */
#include <QDir>
#include <QFileInfo>
#include <QSemaphore>

#include "database/cache_data_item_manage.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/site_rule_manage.h"
#include "database/sqlite.h"
#include "support/books.h"
#include "support/file_size_limit.h"
#include "support/library_fixture.h"
#include "support/small_disk.h"
#include "utils/files.h"

namespace qoru {
namespace {

using Store = LibraryTest;

qint64 countRows(const std::string& table) {
    SqliteConnection connection(DataBaseUtils::path());
    // A separate connection sees committed rows only. The table name is joined into the text
    // because SQL cannot bind an identifier.
    auto rows = connection.query("SELECT count(*) FROM " + table);
    rows.next();
    return rows.integer(0);
}

TEST_F(Store, AFailedTransactionLeavesNothingAndTellsNobody) {
    QObject watcher;
    // watch() calls back once on registration, which brings the count from -1 to 0. Any further
    // call would leave it above 0.
    int changes = -1;
    FavoriteManage::collection().watch(&watcher, [&] { ++changes; });

    EXPECT_THROW(await(DataBaseUtils::database().writeTxn([](Transaction& transaction) {
                     transaction.collection<FavoriteItem>().put({book(1)});
                     // The empty history item raises the TypeError after the favorite was put, so
                     // there is something to roll back, its chapter list included.
                     transaction.collection<HistoryItem>().put({});
                 })),
                 TypeError);

    EXPECT_TRUE(FavoriteManage::collection().all().isEmpty());
    EXPECT_EQ(countRows("ChapterList"), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(Store, WatchersHearOnceOfEachTransactionOnTheirCollection) {
    QObject watcher;
    QList<qsizetype> seen;
    SiteRuleManage::collection().watch(&watcher, [&] { seen.append(SiteRuleManage::all().size()); });

    await(SiteRuleManage::updateAll({SiteRule(), SiteRule()}));
    await(HistoryManage::update(book(1)));
    await(SiteRuleManage::clear());
    // The first 0 comes from registration, the 2 from both rules stored in one transaction, and
    // the last 0 from clear(). The history write adds nothing.
    EXPECT_EQ(seen, QList<qsizetype>({0, 2, 0}));
}

TEST_F(Store, OnlyATransactionSeesItsOwnWritesAndReadsDoNotWaitForIt) {
    QSemaphore written;
    QSemaphore checked;
    auto slowWrite = DataBaseUtils::database().writeTxn([&](Transaction& transaction) {
        auto favorites = transaction.collection<FavoriteItem>();
        const qint64 id = favorites.put({book(1)});
        written.release();
        checked.acquire();
        return favorites.get(id)->searchItem->chapters->at(2).url;
    });

    // From here the write is paused before its commit. If the read below waited for the writer,
    // neither could go on, since the writer waits for checked.
    written.acquire();
    EXPECT_FALSE(FavoriteManage::isFavorite(book(1)));
    checked.release();
    EXPECT_EQ(await(std::move(slowWrite)), "/b/1/3.html");
    EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));
}

TEST_F(Store, ClosingFinishesTheWritesInOrder) {
    SearchItem item = book(1, 500);
    for (int chapter = 0; chapter < 200; ++chapter) {
        item.durChapterIndex = chapter;
        detach(FavoriteManage::update(item));
    }
    // close() has to work off the queued updates first. Index 199 after the restart shows that the
    // last one queued was also the last one written.
    DataBaseUtils::close();
    EXPECT_THROW(FavoriteManage::isFavorite(item), StateError);
    EXPECT_THROW(await(FavoriteManage::update(item)), StateError);

    restart();
    EXPECT_EQ(FavoriteManage::isFavorite(item)->searchItem->durChapterIndex, 199);
}

TEST_F(Store, AnUnreadChapterListOutlivesItsRecord) {
    await(FavoriteManage::update(book(1)));
    await(FavoriteManage::update(book(2)));
    // Both copies are taken without touching their chapters, so the lists are still to be read
    // when clear() removes the records they came with.
    SearchItem moved = *FavoriteManage::isFavorite(book(1))->searchItem;
    const SearchItem dropped = *FavoriteManage::isFavorite(book(2))->searchItem;

    await(FavoriteManage::clear());
    moved.url = "/moved";
    await(FavoriteManage::update(moved));
    EXPECT_TRUE(dropped.chapters == book(2).chapters);

    restart();
    EXPECT_EQ(countRows("ChapterList"), 1);
    EXPECT_TRUE(FavoriteManage::isFavorite(moved)->searchItem->chapters == book(1).chapters);

    await(FavoriteManage::update(dropped));
    EXPECT_TRUE(FavoriteManage::isFavorite(dropped)->searchItem->chapters == book(2).chapters);
}

TEST_F(Store, ADamagedRecordIsAnErrorUntilItIsStoredAgain) {
    await(FavoriteManage::update(book(1)));
    const auto chapters = [] { return FavoriteManage::isFavorite(book(1))->searchItem->chapters->items(); };

    for (const char* damage : {"UPDATE ChapterList SET chapters = x'80'", "DELETE FROM ChapterList",
                               "UPDATE FavoriteItem SET record = substr(record, 1, 40)"}) {
        SqliteConnection(DataBaseUtils::path()).run(damage);
        EXPECT_EQ(thrownText(chapters), "数据库记录已损坏") << damage;
        // The book is equal to the one stored before, yet its chapter list must be written again,
        // or the damaged or deleted row would stay.
        await(FavoriteManage::update(book(1)));
        EXPECT_EQ(chapters().size(), 3);
    }
}

TEST_F(Store, AFileThatCannotBeOpenedIsNamedAndLeftAlone) {
    await(FavoriteManage::update(book(1)));
    DataBaseUtils::close();
    const QString path = DataBaseUtils::path();
    // Six bytes replace six, so the start of the file changes and its length does not.
    const QByteArray damaged = readFile(path).replace(0, 6, "broken");
    writeFile(path, damaged);

    EXPECT_TRUE(thrownText(restart).startsWith("数据库文件已损坏: " + path));
    EXPECT_EQ(readFile(path), damaged);

    QFile::remove(path);
    QDir().mkpath(path);
    EXPECT_TRUE(thrownText(restart).startsWith("无法打开数据库文件: " + path));
}

TEST_F(Store, AWriteThatFindsNoRoomFailsWholeAndTheNextOneWorks) {
    const auto importBook = [] {
        return DataBaseUtils::database().writeTxn([](Transaction& transaction) {
            // The small favorite goes first, so it has already been put when the 4'000'000
            // characters exceed the limit.
            transaction.collection<FavoriteItem>().put({book(1)});
            transaction.collection<CacheDataItem>().put({.chapterIndex = 0, .content = QString(4'000'000, 'x')});
        });
    };
    {
        const FileSizeLimit limit(1'000'000);
        EXPECT_THROW(await(importBook()), DatabaseError);
    }
    EXPECT_FALSE(FavoriteManage::isFavorite(book(1)));

    await(importBook());
    EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));
}

TEST_F(Store, AFullDiskIsCalledSoWhenTheFileOpensAndWhenItGrows) {
    const QString folder = QDir::home().filePath("small");
    const QString path = folder + u"/qoruDB"_s;
    const auto failures = onSmallDisk(folder, 256 << 10, [&] {
        SqliteConnection(path).run("CREATE TABLE t(x)");
        QFile filler(folder + u"/filler"_s);
        filler.open(QIODevice::WriteOnly);
        // flush() belongs in the condition, as write() alone may just fill QFile's buffer and
        // report success on a full disk.
        while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
        }
        filler.close();

        QStringList texts;
        texts += thrownText([&] { SqliteConnection(path).run("SELECT * FROM t"); });
        filler.remove();
        texts += thrownText([&] {
            SqliteConnection connection(path);
            // The exception ends this loop: at 10000 random bytes a row, 256 KiB are used up
            // within 27 inserts.
            for (;;) connection.run("INSERT INTO t VALUES (randomblob(10000))");
        });
        return texts.join(u'\n');
    });
    if (!failures) GTEST_SKIP() << "this machine lets no process mount a small disk";
    for (const QString& failure : failures->split(u'\n')) {
        EXPECT_TRUE(failure.startsWith(u"磁盘已满: "_s + path)) << failure.toStdString();
    }
}

TEST_F(Store, OnlyItsOwnerCanReadIt) {
    const auto expectPrivate = [] {
        const auto files = QFileInfo(DataBaseUtils::path()).dir().entryInfoList({"qoruDB*"});
        EXPECT_EQ(files.size(), 3);
        for (const QFileInfo& file : files) {
            EXPECT_FALSE(file.permissions().testAnyFlags(QFile::ReadGroup | QFile::ReadOther)) << file.fileName();
        }
    };
    expectPrivate();
    // The file is made readable to others on purpose; the next start has to take that permission
    // back.
    QFile::setPermissions(DataBaseUtils::path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    restart();
    expectPrivate();
}

}  // namespace
}  // namespace qoru
