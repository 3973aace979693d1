/*
 * Checks where a reader background is placed for each fit code, and how its file is loaded,
 * filtered and scaled down. Places are for a picture twice as wide as high in a square view.
 */
#include "page/novel/view/background.h"

#include <QFile>

#include <sys/stat.h>

#include "support/sample_pictures.h"
#include "support/testing.h"
#include "utils/files.h"
#include "widget/reader_files.h"

namespace qoru {
namespace {

TEST(Background, IsFittedByItsCode) {
    const QRectF places[] = {{0, 0, 400, 400},    {0, 100, 400, 200},  {-200, 0, 800, 400}, {0, 100, 400, 200},
                             {-200, 0, 800, 400}, {150, 175, 100, 50}, {150, 175, 100, 50}, {0, 0, 400, 400}};
    for (int fit = 0; const QRectF& place : places) EXPECT_EQ(fitBackground({100, 50}, {400, 400}, fit++), place);
    // Code 6 leaves a small picture at its own size but shrinks this one from 1000 by 500 to 400
    // by 200.
    EXPECT_EQ(fitBackground({1000, 500}, {400, 400}, 6), places[1]);
}

TEST(Background, GoesThroughItsFilter) {
    writeFile(novelBackgroundDir() + "a.png", samplePicture({6000, 30}, QColor(200, 100, 0)));
    // The picture's luminosity is 119.
    const std::pair<int, QColor> cases[] = {
        {0, {200, 100, 0}},  {1, {92, 46, 0}},     {3, {230, 184, 138}},
        {6, {32, 167, 101}}, {7, {119, 119, 119}}, {8, {200, 100, 0}},
    };
    for (const auto& [filter, color] : cases) {
        const QImage picture = loadBackgroundPicture("a.png", filter);
        EXPECT_EQ(picture.pixelColor(0, 0).name(), color.name()) << filter;
        EXPECT_LT(picture.width(), 6000);
        // Fewer pixels are kept, yet the logical width stays 6000 through the device pixel ratio.
        EXPECT_NEAR(picture.deviceIndependentSize().width(), 6000, 1);
    }
    EXPECT_TRUE(loadBackgroundPicture("missing.png", 1).isNull());
    // Reading a pipe would block until somebody writes to it, so it must be refused.
    ASSERT_EQ(mkfifo(QFile::encodeName(novelBackgroundDir() + "pipe.png").constData(), 0600), 0);
    EXPECT_TRUE(loadBackgroundPicture("pipe.png", 1).isNull());
}

}  // namespace
}  // namespace qoru
