/*
 * Compares the program's GBK decoder with iconv on the same random text. Both must give the same
 * string before either is timed, and the report is the ratio of their medians.
 */
#include <QRandomGenerator>

#include <iconv.h>

#include "support/bench.h"
#include "utils/gbk.h"

namespace qoru {
namespace {

/// Lines of random ideographs, which use the whole table.
QByteArray gbkBook(qsizetype size) {
    // The fixed seed gives the same text in each run, so figures can be compared.
    QRandomGenerator random(1);
    // An ideograph takes two bytes in GBK and a line break one, so the result comes out slightly
    // shorter than the size asked for.
    QString text(size / 2, Qt::Uninitialized);
    for (QChar& c : text) c = random.bounded(40) == 0 ? u'\n' : char16_t(random.bounded(0x4E00, 0x9FA6));
    return encodeGBK(text);
}

QString decodeWithIconv(const QByteArray& bytes) {
    // Room for one UTF-16 unit per input byte, which is the most that GBK can need.
    QString text(bytes.size(), Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    auto* out = reinterpret_cast<char*>(text.data());
    size_t inLeft = bytes.size();
    size_t outLeft = 2 * text.size();
    iconv_t converter = iconv_open("UTF-16LE", "GBK");
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    // The count left is in bytes. For ten ideographs, 20 bytes in, there is room for 40 bytes, 20
    // stay unused, and 10 characters are cut off.
    text.chop(qsizetype(outLeft / 2));
    return text;
}

QORU_BENCH(gbkDecoding) {
    const QByteArray book = gbkBook(20 << 20);
    if (decodeGBK(book) != decodeWithIconv(book)) qFatal("the two decoders disagree");

    const double ours = bench::medianMilliseconds(7, [&] { benchmark::DoNotOptimize(decodeGBK(book)); });
    const double theirs = bench::medianMilliseconds(7, [&] { benchmark::DoNotOptimize(decodeWithIconv(book)); });
    bench::note(u"GBK: decoding 20 MB"_s, ours, u"ms"_s);
    bench::report(u"GBK: the same against glibc's iconv"_s, ours / theirs, 1, u"x"_s);
}

}  // namespace
}  // namespace qoru
