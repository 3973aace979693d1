/*
 * Checks the geometry of the picture strip without a window: sizes and scroll positions go in, and
 * the offsets it asks the view to jump to are collected in jumps. The view is 100 by 600, and
 * pictures scale to its width.
 */
#include "page/manga/picture_strip.h"

#include "support/testing.h"

namespace qoru {
namespace {

class Strip : public testing::Test {
protected:
    Strip() {
        QObject::connect(&strip, &PictureStrip::jumpRequested, [this](qreal offset) { jumps.append(offset); });
        strip.setViewSize({100, 600});
    }

    PictureStrip strip;
    QList<qreal> jumps;
};

TEST_F(Strip, PicturesThatLoadAboveMoveNothingInSight) {
    strip.reset(50, 0);
    strip.scrolledTo(strip.topOf(20));
    const int current = strip.current();
    const qreal top = strip.topOf(current);
    jumps.clear();

    // Scaled to a width of 100, picture 3 becomes 1000 high. The growth goes upwards, so the
    // strip's top falls below 0.
    strip.setNaturalSize(3, {10, 100});
    strip.setNaturalSize(current - 1, {100, 30});
    EXPECT_EQ(strip.current(), current);
    EXPECT_EQ(strip.topOf(current), top);
    EXPECT_EQ(strip.topOf(current - 1), top - 30);
    EXPECT_LT(strip.top(), 0);
    EXPECT_TRUE(jumps.isEmpty());
}

TEST_F(Strip, ASoughtPictureReachesTheTopOnceItIsTallEnough) {
    strip.reset(50, 49);
    // The last picture is still shorter than the view, so it cannot reach the top.
    EXPECT_LT(jumps.last(), strip.topOf(49));
    strip.setNaturalSize(49, {100, 900});
    EXPECT_EQ(jumps.last(), strip.topOf(49));
    EXPECT_EQ(strip.current(), 49);
}

TEST_F(Strip, AnotherWidthKeepsThePlaceInThePicture) {
    strip.reset(5, 2);
    strip.setNaturalSize(2, {100, 2000});
    strip.scrolledTo(strip.topOf(2) + 500);
    strip.setViewSize({300, 600});
    // Three times the width makes the 500 pixels into the picture 1500.
    EXPECT_EQ(jumps.last(), strip.topOf(2) + 1500);
}

TEST_F(Strip, ShortPicturesAtTheEndsCanBeCurrent) {
    strip.reset(50, 25);
    strip.scrolledTo(strip.bottom() - 600);
    EXPECT_EQ(strip.current(), 49);
    EXPECT_FALSE(strip.turn(true));
    strip.scrolledTo(strip.top());
    EXPECT_EQ(strip.current(), 0);
    EXPECT_FALSE(strip.turn(false));
}

}  // namespace
}  // namespace qoru
