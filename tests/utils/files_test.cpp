#include "utils/files.h"

#include <QDir>
#include <QFileInfo>

#include "support/file_size_limit.h"
#include "support/testing.h"
#include "utils/cache_util.h"

namespace qoru {
namespace {

TEST(CacheUtil, NamesFilesInItsFolder) {
    EXPECT_EQ(CacheUtil(u"download"_s, true).getFileName(u"书.txt"_s),
              QDir::homePath() + u"/Documents/qoru/download/书.txt"_s);
    EXPECT_TRUE(CacheUtil({}).cacheDir().endsWith("/qoru/cache/"));
    EXPECT_TRUE(CacheUtil({}, true).cacheDir().endsWith("/qoru/backup/"));
}

TEST(CacheUtil, ANameFromASiteStaysInTheFolder) {
    const CacheUtil folder(u"download"_s);
    const QString names[] = {
        "../../escape.txt", "/etc/escape", "..\\escape", "..", ".", "", u"a\0b"_s, u"长😀"_s.repeated(200) + ".txt",
    };
    for (const QString& name : names) {
        const QString path = folder.getFileName(name);
        writeFile(path, "x");
        const QFileInfo written(path);
        EXPECT_TRUE(written.isFile()) << name;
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
    EXPECT_EQ(QDir::home().entryList(QDir::Files), QStringList{"backup.zip"});
}

}  // namespace
}  // namespace qoru
