/*
 * Packs entries into a ZIP archive in memory and reads archives from disk, both through libzip.
 * Packing adds every entry to an archive over a memory buffer, closes it, which does the writing,
 * and then reads the buffer back. Reading keeps one archive open for the life of the ZipReader and
 * looks entries up by name or index. libzip's handles sit in smart pointers, so a throw on the way
 * releases them, and its error codes become Chinese messages through reasonOf.
 */
#include "utils/zip_archive.h"

#include <QFile>
#include <QScopeGuard>

#include <zip.h>

#include <tuple>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

using Archive = std::unique_ptr<zip, void (*)(zip*)>;
using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

/// libzip's default, the highest level, takes several times as long for a few per cent.
constexpr zip_uint32_t kDeflateLevel = 6;

/// The end-of-directory record alone. libzip would write nothing at all.
QByteArray emptyArchive() {
    // The signature takes 4 bytes and zeros fill the other 18, so every count, size and offset in
    // the record reads as zero.
    constexpr qsizetype kEndRecordSize = 22;
    return QByteArray("PK\x05\x06").leftJustified(kEndRecordSize, '\0');
}

/// In Chinese, with libzip's own words as a detail.
QString reasonOf(zip_error_t* error) {
    const QString detail = u" ("_s + QString::fromLocal8Bit(zip_error_strerror(error)) + u')';
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_MULTIDISK: return u"不支持分卷的压缩包"_s + detail;
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_TELL: return u"读取文件失败"_s + detail;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_TMPOPEN: return u"写入文件失败"_s + detail;
    case ZIP_ER_CRC: return u"内容的校验和不符，文件已损坏"_s + detail;
    case ZIP_ER_NOENT: return u"找不到这一项"_s + detail;
    case ZIP_ER_OPEN: return u"无法打开文件"_s + detail;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return u"压缩的内容已损坏"_s + detail;
    case ZIP_ER_MEMORY: return u"内存不足"_s + detail;
    case ZIP_ER_COMPNOTSUPP: return u"不支持这种压缩方式"_s + detail;
    case ZIP_ER_EOF: return u"文件不完整"_s + detail;
    case ZIP_ER_NOZIP: return u"不是 ZIP 文件"_s + detail;
    case ZIP_ER_INCONS: return u"压缩包的目录与内容不符"_s + detail;
    case ZIP_ER_ENCRNOTSUPP: return u"不支持这种加密方式"_s + detail;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return u"内容已加密"_s + detail;
    default: return u"压缩包处理失败"_s + detail;
    }
}

void requirePacked(bool succeeded, zip_error_t* error) {
    if (!succeeded) throw Error(u"无法压缩: "_s + reasonOf(error));
}

void addEntry(zip* archive, const ZipEntry& entry) {
    // The final 0 tells libzip not to free the data. It is not copied either, so the entry must
    // stay alive and unchanged until zip_close has read it.
    zip_source_t* const content = zip_source_buffer(archive, entry.content.constData(), entry.content.size(), 0);
    const auto index = zip_file_add(archive, entry.name.toUtf8().constData(), content, ZIP_FL_ENC_UTF_8);
    // The archive owns the source only once adding has succeeded; after a failure it still belongs
    // to this function.
    if (index < 0) zip_source_free(content);
    requirePacked(index >= 0 && zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kDeflateLevel) == 0,
                  zip_get_error(archive));
}

QByteArray contentOf(zip_source_t* source) {
    zip_stat_t stat;
    requirePacked(zip_source_stat(source, &stat) == 0 && zip_source_open(source) == 0, zip_source_error(source));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    // A read that comes up short fails just like one that reports an error, so the array never
    // goes out partly filled.
    requirePacked(zip_source_read(source, bytes.data(), stat.size) == bytes.size(), zip_source_error(source));
    return bytes;
}

Archive openArchive(const QString& path) {
    int code = 0;
    // zip_discard closes without writing anything, which suits an archive opened only for reading.
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code), zip_discard);
    if (archive) return archive;
    if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS) throw FileError(u"%1 不是完整的 ZIP 文件"_s.arg(path));

    // A failed zip_open leaves just a code and no archive to ask, so an error object is built
    // around the code for reasonOf. The guard releases it after the message has been composed.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const auto release = qScopeGuard([&] { zip_error_fini(&error); });
    throw FileError(u"无法读取 %1: %2"_s.arg(path, reasonOf(&error)));
}

}  // namespace

QByteArray packZip(const QList<ZipEntry>& entries) {
    if (entries.isEmpty()) return emptyArchive();

    const Source buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr), zip_discard);
    if (!archive) throw std::bad_alloc();
    // The opened archive has taken over the reference that `buffer` holds. This adds a second one,
    // so that the buffer outlives the closing and contentOf can still read it.
    zip_source_keep(buffer.get());

    for (const ZipEntry& entry : entries) addEntry(archive.get(), entry);
    // Deflating happens here, so this is where most of the time goes. When closing fails, the
    // archive still exists: its error can be read, and the smart pointer then discards it.
    if (zip_close(archive.get()) != 0) requirePacked(false, zip_get_error(archive.get()));
    std::ignore = archive.release();  // Closing has freed it.
    return contentOf(buffer.get());
}

ZipReader::ZipReader(const QString& path) : archive_(openArchive(path)) {}

QStringList ZipReader::names() const {
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) names.append(QString::fromUtf8(zip_get_name(archive_.get(), i, 0)));
    return names;
}

bool ZipReader::contains(const QString& name) const {
    // Without flags the lookup is exact, including case and directories.
    return zip_name_locate(archive_.get(), name.toUtf8().constData(), 0) >= 0;
}

bool ZipReader::unpacksBeyond(qint64 limit) const {
    auto room = zip_uint64_t(limit);
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive_.get(), i, 0, &stat) != 0) continue;
        // Subtracting from what is left avoids a sum that huge declared sizes could overflow. With
        // a limit of 100, entries of 60 and 50 leave 40 after the first, and 50 > 40 gives true.
        if (stat.size > room) return true;
        room -= stat.size;
    }
    return false;
}

QByteArray ZipReader::read(const QString& name, qint64 limit) const {
    const auto failure = [&](const QString& reason) { return FormatError(u"无法解压 %1: %2"_s.arg(name, reason)); };

    zip_stat_t stat;
    const bool found = zip_stat(archive_.get(), name.toUtf8().constData(), 0, &stat) == 0;
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        found ? zip_fopen_index(archive_.get(), stat.index, 0) : nullptr, zip_fclose);
    // One check serves both a name that was not found and an entry that would not open, since
    // libzip records either error in the archive.
    if (!file) throw failure(reasonOf(zip_get_error(archive_.get())));
    // Checked before the buffer is allocated, so an enormous declared size costs no memory.
    if (stat.size > zip_uint64_t(limit)) throw failure(u"内容超过 %1 MB"_s.arg(limit >> 20));

    // Asking for a byte more than was declared exposes an entry that lies, and has the checksum verified.
    QByteArray content(qsizetype(stat.size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    // zip_fread may give less than was asked for, hence the loop. An entry declared as 10 bytes
    // gets a buffer of 11: an honest one fills 10 and then reads 0, while one that goes on fills
    // 11 and fails the comparison below.
    while (size < content.size()) {
        const zip_int64_t count = zip_fread(file.get(), content.data() + size, content.size() - size);
        if (count < 0) throw failure(reasonOf(zip_file_get_error(file.get())));
        if (count == 0) break;
        size += count;
    }
    if (size != qsizetype(stat.size)) throw failure(u"内容与记录的大小不符"_s);
    content.truncate(size);
    return content;
}

}  // namespace qoru
