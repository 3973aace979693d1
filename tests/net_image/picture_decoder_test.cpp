/*
 * Decodes generated pictures and compares the natural size and the size of the decoded image with
 * what the boxes ask for. Damaged, foreign and oversized files must end in an exception.
 */
#include "net_image/picture_decoder.h"

#include <QtEndian>

#include "support/sample_pictures.h"
#include "support/testing.h"

namespace qoru {
namespace {

// For 400x600, Cover in 100x100 takes the larger scale, 100/400, and gives 100x150; Contain in
// 90x90 takes the smaller, 90/600, and gives 60x90. The most demanding box decides, and nothing is
// enlarged.
TEST(PictureDecoder, DecodesNoLargerThanShown) {
    const struct {
        QList<PictureBox> boxes;
        QSize expected;
    } cases[] = {
        {{{{100, 100}, BoxFit::Cover}}, {100, 150}}, {{{{90, 90}, BoxFit::Contain}}, {60, 90}},
        {{{{20, 300}, BoxFit::Fill}}, {200, 300}},   {{{{40, 0}, BoxFit::FitWidth}}, {40, 60}},
        {{{{10, 10}}, {{100, 100}}}, {100, 150}},    {{{{4000, 4000}}}, {400, 600}},
        {{{{100, 0}, BoxFit::Cover}}, {0, 0}},
    };
    for (const char* format : {"jpeg", "png", "webp"}) {
        const QByteArray file = samplePicture({400, 600}, Qt::green, format);
        for (const auto& c : cases) {
            const DecodedPicture picture = decodePicture(file, c.boxes);
            EXPECT_EQ(picture.naturalSize, QSize(400, 600)) << format;
            EXPECT_EQ(picture.image.size(), c.expected) << format;
            EXPECT_TRUE(picture.animation.isEmpty()) << format;
        }
    }
}

TEST(PictureDecoder, TurnsAPhotoUpright) {
    QByteArray file = samplePicture({80, 40}, Qt::red, "jpeg");
    const QByteArray orientation =
        QByteArray::fromHex("4d4d002a 00000008 0001  0112 0003 00000001 0006 0000  00000000");
    // Goes in behind the two bytes of the JPEG's start marker. The length is given because a C
    // string would end at the first zero.
    file.insert(2, QByteArray::fromHex("ffe1 0022") + QByteArray("Exif\0\0", 6) + orientation);

    const DecodedPicture picture = decodePicture(file, {{{20, 0}, BoxFit::FitWidth}});
    EXPECT_EQ(picture.naturalSize, QSize(40, 80));
    EXPECT_EQ(picture.image.size(), QSize(20, 40));
}

TEST(PictureDecoder, RefusesWhatItCannotOrShouldNotDecode) {
    const QList<PictureBox> boxes{{{10, 10}}};
    // The last file is whole, but of a format that is not accepted.
    const QByteArray files[] = {{}, "<html>", samplePicture({50, 50}).left(60), samplePicture({5, 5}, Qt::red, "tiff")};
    for (const QByteArray& file : files) EXPECT_THROW(decodePicture(file, boxes), FormatError) << file.size();

    QByteArray huge = samplePicture({8, 8}, Qt::red, "jpeg");
    // Height and width lie side by side, five bytes after the start of the frame marker, so one
    // big-endian write sets both to 20000.
    qToBigEndian<quint32>(20'000U << 16 | 20'000U, huge.data() + huge.indexOf("\xff\xc0") + 5);
    EXPECT_THROW(decodePicture(huge, boxes), PictureTooLargeError);
}

}  // namespace
}  // namespace qoru
