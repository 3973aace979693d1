/*
 * Checks the geometry of a turning page, the triangles that draw it and the drags that move it.
 * The points of the fold come from the page's corner and the place it is dragged to, the mesh is
 * built from these points, and the book controller turns drags into such places and reports a
 * finished turn by signal. All of it runs on plain numbers, without drawing.
 */
#include <QLineF>

#include "support/testing.h"
#include "widget/page_curl/book_controller.h"
#include "widget/page_curl/curl_mesh.h"

namespace qoru {
namespace {

constexpr QSizeF kPage{300, 600};

TEST(PaperPoint, FoldsHalfWayBetweenTheCornerAndItsPlace) {
    // The corner (300, 600) is held at (200, 500), so the fold runs through the middle (250, 550)
    // along x + y = 800. It meets the bottom edge at e (200, 600) and the right edge at h (300,
    // 500).
    const PaperPoint paper({200, 500}, kPage);
    const std::pair<QPointF, QPointF> points[] = {
        {paper.e, {200, 600}},  {paper.c, {150, 600}},  {paper.h, {300, 500}},     {paper.j, {300, 450}},
        {paper.b, {200, 550}},  {paper.k, {250, 500}},  {paper.d, {187.5, 587.5}}, {paper.i, {287.5, 487.5}},
        {paper.p1, {190, 500}}, {paper.p2, {200, 490}},
    };
    for (const auto& [point, expected] : points) EXPECT_LT(QLineF(point, expected).length(), 1e-6);

    // Held this far away, the curl would start left of the page. So c is kept at x = 0 and the
    // held point moves along its line to the corner, with the same angle.
    const PaperPoint torn({20, 300}, kPage);
    EXPECT_EQ(torn.c, QPointF(0, 600));
    EXPECT_NEAR(QLineF(torn.f, torn.a).angle(), QLineF(torn.f, {20, 300}).angle(), 1e-6);
    EXPECT_FALSE(PaperPoint({300, 600}, kPage).isLifted());
}

TEST(CurlMesh, StaysOnThePageWhereverTheCornerIs) {
    const QRectF page({}, kPage);
    for (const double cornerY : {0.0, 600.0}) {
        for (double x = -300; x <= 300; x += 50) {
            // Heights equal or nearly equal to the corner's make the fold almost upright, where
            // its crossings with the page edges run far away.
            for (const double y : {0.0, 0.001, 100.0, 500.0, 599.999, 600.0}) {
                const CurlMesh mesh(PaperPoint({x, y}, {300, cornerY}), page, Qt::white);
                for (const auto* triangles : {&mesh.edgeShadows, &mesh.uncovered, &mesh.sheet}) {
                    for (const CurlMesh::Vertex& vertex : *triangles) {
                        ASSERT_TRUE(std::abs(vertex.position.x() - 150) < 150.01 &&
                                    std::abs(vertex.position.y() - 300) < 300.01)
                            << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(BookController, TurnsByWhereADragBeganAndEnded) {
    const struct {
        QPointF from, to, corner, lifted;
        int turn;
    } cases[] = {
        {{250, 540}, {180, 540}, {300, 600}, {180, 540}, +1}, {{250, 540}, {210, 540}, {300, 600}, {210, 540}, 0},
        {{250, 60}, {190, 50}, {300, 0}, {190, 50}, +1},      {{250, 300}, {-40, 20}, {300, 600}, {1, 599}, +1},
        {{50, 540}, {90, 500}, {300, 600}, {90, 599}, -1},    {{90, 540}, {20, 500}, {300, 600}, {20, 599}, 0},
    };
    BookController controller;
    controller.setPageSize(kPage);
    int turn = 0;
    QObject::connect(&controller, &BookController::turnedForward, [&] { ++turn; });
    QObject::connect(&controller, &BookController::turnedBack, [&] { --turn; });
    // On a height of 600, a drag from 540 lifts the lower corner and one from 60 the upper, while
    // one from the middle is held at the bottom, with (-40, 20) brought in to (1, 599). Going 70
    // left turns the page and 40 does not.
    for (const auto& c : cases) {
        controller.dragStart(c.from);
        controller.dragUpdate(c.to);
        EXPECT_EQ(controller.paperPoint().f, c.corner);
        EXPECT_EQ(controller.paperPoint().a, c.lifted);
        controller.dragEnd();
        controller.next();  // Ignored while the sheet moves.
        ASSERT_TRUE(waitUntil([&] { return controller.sheet() == BookController::Sheet::none; }));
        EXPECT_EQ(std::exchange(turn, 0), c.turn);
    }

    controller.setPageSize({500, 400});
    controller.next();
    EXPECT_EQ(controller.paperPoint().f, QPointF(500, 400));
}

}  // namespace
}  // namespace qoru
