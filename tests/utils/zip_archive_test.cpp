/*
 * Packs archives in memory, writes them to disk and reads them back through the reader. Whole
 * archives must return names, order and bytes unchanged. Broken ones are made by cutting bytes
 * away, which fails on opening, or by overwriting one directory field, which fails when the entry
 * is read.
 */
#include "utils/zip_archive.h"

#include <QDir>
#include <QtEndian>

#include "support/testing.h"
#include "utils/files.h"

namespace qoru {
namespace {

ZipReader open(const QByteArray& archive) {
    // Each call overwrites the same file, so a reader from an earlier call should not be used
    // after the next one.
    const QString path = QDir::home().filePath(u"包.zip"_s);
    writeFile(path, archive);
    return ZipReader(path);
}

/// The archive with a 32-bit field of its first directory record replaced.
QByteArray withField(QByteArray archive, qsizetype offset, quint32 value) {
    // "PK\x01\x02" opens a central directory record, and the offset counts from there. The 32-bit
    // type of the value makes this write exactly four bytes.
    qToLittleEndian(value, archive.data() + archive.indexOf("PK\x01\x02") + offset);
    return archive;
}

TEST(ZipArchive, KeepsNamesOrderAndContent) {
    const QByteArray text = QByteArray("正文").repeated(100'000);
    const QByteArray archive = packZip({{u"章/一.txt"_s, text}, {u"Empty"_s, {}}});
    EXPECT_LT(archive.size(), text.size() / 10);

    const ZipReader reader = open(archive);
    EXPECT_EQ(reader.names(), (QStringList{u"章/一.txt"_s, u"Empty"_s}));
    EXPECT_EQ(reader.read(u"章/一.txt"_s), text);
    EXPECT_EQ(reader.read(u"Empty"_s), "");
    EXPECT_TRUE(reader.contains(u"Empty"_s));
    EXPECT_FALSE(reader.contains(u"empty"_s));
    EXPECT_THROW(reader.read(u"empty"_s), FormatError);
    EXPECT_EQ(open(packZip({})).names(), QStringList());
}

TEST(ZipArchive, RefusesWhatIsNoWholeArchive) {
    const QByteArray archive = packZip({{u"a"_s, "content"}});
    // An archive's closing record stands at its very end, so losing ten bytes there already spoils
    // it.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("text"), archive.chopped(10), archive.mid(10, 40)})
        EXPECT_THROW(open(bytes), FileError) << bytes.size();
    EXPECT_THROW(ZipReader(QDir::home().filePath(u"missing"_s)), FileError);
}

TEST(ZipArchive, RefusesDamagedAndOversizedEntries) {
    // Byte offsets of the CRC-32 and the uncompressed size within a central directory record.
    constexpr qsizetype kChecksum = 16;
    constexpr qsizetype kSize = 24;
    const QByteArray archive = packZip({{u"a"_s, QByteArray(5000, 'x')}});

    EXPECT_THROW(open(withField(archive, kChecksum, 1)).read(u"a"_s), FormatError);
    EXPECT_EQ(thrownText([&] { open(withField(archive, kChecksum, 1)).read(u"a"_s); }),
              u"无法解压 a: 内容的校验和不符，文件已损坏 (CRC error)"_s);
    EXPECT_THROW(open(withField(archive, kSize, 10)).read(u"a"_s), FormatError);
    // The limit is one byte below the 5,000 that the entry holds.
    EXPECT_THROW(open(archive).read(u"a"_s, 4999), FormatError);
    // The entry still holds 5,000 bytes, so the declared 600 MB alone must bring the refusal.
    EXPECT_TRUE(thrownText([&] { open(withField(archive, kSize, 600 << 20)).read(u"a"_s); }).contains("512 MB"));
}

}  // namespace
}  // namespace qoru
