/*
 * Checks the file helpers with real files under the home directory, mostly where things go wrong:
 * odd names, odd kinds of file, no room left. `thrownText` turns a failure into its message, so
 * the wording and the path in it are tested too. A failed write must leave the earlier file as it
 * was.
 */
#include "utils/files.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include "support/file_size_limit.h"
#include "support/small_disk.h"
#include "support/testing.h"
#include "utils/cache_util.h"

namespace qoru {
namespace {

TEST(CacheUtil, NamesFilesInItsFolder) {
    EXPECT_EQ(CacheUtil(u"download"_s, true).getFileName(u"书.txt"_s),
              QDir::homePath() + u"/Documents/qoru/download/书.txt"_s);
    // Without a name the flag picks the folder: `cache` without it, `backup` with it.
    EXPECT_TRUE(CacheUtil({}).cacheDir().endsWith("/qoru/cache/"));
    EXPECT_TRUE(CacheUtil({}, true).cacheDir().endsWith("/qoru/backup/"));
}

TEST(CacheUtil, ANameFromASiteStaysInTheFolder) {
    const CacheUtil folder(u"download"_s);
    const QString names[] = {
        "../../escape.txt", "/etc/escape", "..\\escape", "..", ".", "", u"a\0b"_s, u"长😀"_s.repeated(200) + ".txt",
    };
    // The last name takes 1,404 bytes in UTF-8, more than the 255 that common file systems allow,
    // so it must be shortened and still keep its `.txt`.
    for (const QString& name : names) {
        const QString path = folder.getFileName(name);
        writeFile(path, "x");
        const QFileInfo written(path);
        EXPECT_TRUE(written.isFile()) << name;
        // Both sides are resolved, so a `..` or a link in the path cannot hide a file that landed
        // elsewhere.
        EXPECT_EQ(written.canonicalPath(), QDir(folder.cacheDir()).canonicalPath()) << name;
        EXPECT_EQ(written.fileName().endsWith(".txt"), name.endsWith(".txt"));
    }
}

TEST(Files, FailuresNameTheFile) {
    const QString path = QDir::home().filePath("file");
    EXPECT_TRUE(thrownText([&] { readFile(path); }).contains(path));
    writeFile(path, "secret", FileAccess::ownerOnly);
    EXPECT_FALSE(QFile::permissions(path).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    EXPECT_THROW(writeFile(path + "/below", "x"), FileError);
}

TEST(Files, AFileThatMayBeAnythingIsReadOnlyWhenItEnds) {
    const QDir home = QDir::home();
    writeFile(home.filePath("book.txt"), "12345");
    EXPECT_EQ(readRegularFile(home.filePath("book.txt"), 5), "12345");
    QFile::link("/dev/zero", home.filePath("zero.txt"));
    // Opening a pipe that has no writer would block, and /dev/zero never ends, so both must be
    // refused for their kind.
    ASSERT_EQ(mkfifo(home.filePath("fifo.txt").toLocal8Bit().constData(), 0600), 0);

    const struct {
        QString name;
        qint64 maxBytes;
        QString reason;
    } cases[] = {
        {"book.txt", 4, "文件超过 0 MB"},         {"zero.txt", 1 << 20, "这不是普通文件"},
        {"fifo.txt", 1 << 20, "这不是普通文件"},  {".", 1 << 20, "这不是普通文件"},
        {"missing.txt", 1 << 20, "No such file"},
    };
    // The limit is inclusive: the same five bytes pass at 5 above and fail at 4 here.
    for (const auto& c : cases) {
        const QString path = home.filePath(c.name);
        const QString failure = thrownText([&] { readRegularFile(path, c.maxBytes); });
        EXPECT_TRUE(failure.startsWith(u"无法读取 %1: "_s.arg(path) + c.reason)) << failure.toStdString();
    }
}

TEST(Files, AWriteThatFindsNoRoomSaysSoAndLeavesTheEarlierFile) {
    const QString path = QDir::home().filePath("backup.zip");
    writeFile(path, "earlier");
    QString failure;
    {
        const FileSizeLimit limit(10'000);
        failure = thrownText([&] { writeFile(path, QByteArray(50'000, 'x')); });
    }
    EXPECT_EQ(failure, u"无法写入 %1: File too large"_s.arg(path));
    EXPECT_EQ(readFile(path), "earlier");
    // Nothing half-written may be left beside the earlier file.
    EXPECT_EQ(QDir::home().entryList(QDir::Files), QStringList{"backup.zip"});
}

TEST(Files, AFullDiskIsCalledSo) {
    const QString path = QDir::home().filePath("small/backup.zip");
    const auto failure = onSmallDisk(QDir::home().filePath("small"), 64 << 10, [&] {
        writeFile(path, "earlier");
        const QString text = thrownText([&] { writeFile(path, QByteArray(256 << 10, 'x')); });
        // A lost earlier file replaces the message, so the one comparison below catches both a
        // wrong text and a loss.
        return readFile(path) == "earlier" ? text : u"the earlier file is gone"_s;
    });
    if (!failure) GTEST_SKIP() << "this machine lets no process mount a small disk";
    EXPECT_EQ(*failure, u"磁盘已满: "_s + path);
}

}  // namespace
}  // namespace qoru
