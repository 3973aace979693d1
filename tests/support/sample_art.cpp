/*
 * Draws the sample sites' pictures at the moment they are requested. Each route pairs a size with
 * a paint function; painted() gives that function the file's name without folder and extension,
 * and encodes what it drew. The name decides the book, chapter or letter shown, and the numbers in
 * it seed the landscapes, so a picture's hills stay the same from one request to the next.
 */
#include "support/sample_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include "support/sample_pictures.h"
#include "support/sample_sites.h"
#include "utils/text.h"

namespace qoru::sample {
namespace {

constexpr QSize kCoverSize(300, 420);
constexpr QSize kPageSize(720, 1020);
constexpr QSize kIconSize(96, 96);
constexpr int kRidgeCount = 4;
constexpr int kPanelCount = 3;

QColor tone(int seed, int saturation, int lightness, int hueShift = 0) {
    // Neighbouring seeds lie 47 degrees of hue apart, and the remainder keeps the hue below 360:
    // seed 5 gives 395, so 35.
    return QColor::fromHsl((seed * 47 + 160 + hueShift) % 360, saturation, lightness);
}

void setLettering(QPainter& painter, int size, const QColor& colour, bool bold = true) {
    QFont font(u"Noto Serif CJK SC"_s);
    // Pixels rather than points, so that the text fits the fixed rectangles at any screen density.
    font.setPixelSize(size);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
}

QPainterPath ridge(const QRectF& frame, qreal level, QRandomGenerator& random) {
    QPainterPath path(frame.bottomLeft());
    QPointF last(frame.left(), frame.top() + frame.height() * level);
    path.lineTo(last);
    while (last.x() < frame.right()) {
        // Each step goes 15 to 35% of the width to the right, to a height between 0.08 above and
        // 0.06 below `level`. The last step may end beyond the frame, which the caller's clipping
        // cuts off.
        const QPointF next(last.x() + frame.width() * (0.15 + random.bounded(0.2)),
                           frame.top() + frame.height() * (level - 0.08 + random.bounded(0.14)));
        const qreal middle = (last.x() + next.x()) / 2;
        // Both control points lie halfway across, each at the height of its own end, so the line
        // is level at every joint and the hills have no corners.
        path.cubicTo({middle, last.y()}, {middle, next.y()}, next);
        last = next;
    }
    path.lineTo(last.x(), frame.bottom());
    return path;
}

/// Hills under a moon, different for each seed.
void paintLandscape(QPainter& painter, const QRectF& frame, int seed) {
    QRandomGenerator random(seed);
    painter.setClipRect(frame);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setStops({{0, tone(seed, 90, 70)}, {0.7, tone(seed, 130, 190, 35)}});
    painter.fillRect(frame, sky);

    const qreal radius = frame.height() * (0.06 + random.bounded(0.05));
    QPainterPath moon;
    moon.addEllipse(frame.topLeft() + QPointF(frame.width() * (0.2 + random.bounded(0.6)), frame.height() * 0.5),
                    radius, radius);
    painter.fillPath(moon, QColor(255, 246, 222));
    for (int layer = 0; layer < kRidgeCount; ++layer) {
        // Painted from back to front, each ridge lower and darker: lightness 130, 98, 66, 34. A
        // fifth layer would have 2, and a sixth would fall below 0.
        painter.fillPath(ridge(frame, 0.6 + 0.09 * layer, random), tone(seed, 60, 130 - 32 * layer));
    }
    // Without this, the page number that paintPage() draws below the last panel would be clipped
    // away.
    painter.setClipping(false);
}

void paintCover(QPainter& painter, const QString& name) {
    const Book& shown = book(name.toInt());
    paintLandscape(painter, painter.window(), shown.id);
    setLettering(painter, 40, Qt::white);
    painter.drawText(QRect(0, 80, kCoverSize.width(), 60), Qt::AlignCenter, shown.title);
    setLettering(painter, 18, Qt::white, false);
    painter.drawText(QRect(0, 140, kCoverSize.width(), 30), Qt::AlignCenter, shown.author + u" 著"_s);
}

/// The name is "book-chapter-picture".
void paintPage(QPainter& painter, const QString& name) {
    // A part that is missing or no number reads as 0 and is raised to 1, so "2" draws the same as
    // "2-1-1".
    const auto part = [&](int index) { return qBound(1, name.section(u'-', index, index).toInt(), kChapterCount); };
    const QStringList lines = paragraphs(book(part(0)), part(1));
    for (int panel = 0; panel < kPanelCount; ++panel) {
        // Panels are numbered on through a chapter's pictures: picture 2 has 3, 4 and 5. Captions
        // thus continue from picture to picture, and start again when the paragraphs run out.
        const int number = (part(2) - 1) * kPanelCount + panel;
        const QRect frame(30, 30 + 315 * panel, kPageSize.width() - 60, 300);
        paintLandscape(painter, frame, part(0) + part(1) + number);
        // Even panels have the caption on the left, at x = 50, odd ones on the right, at 330.
        const QRect caption(frame.left() + 20 + 280 * (number % 2), frame.top() + 20, 340, 84);
        painter.fillRect(caption, Qt::white);
        // Also sets the black pen that outlines the panel and the caption below.
        setLettering(painter, 20, Qt::black, false);
        painter.drawRects(QList{frame, caption});
        painter.drawText(caption.adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::TextWordWrap,
                         lines[number % lines.size()].section(u'。', 0, 0));
    }
    painter.drawText(QRect(0, 970, kPageSize.width(), 40), Qt::AlignCenter, u"— %1 —"_s.arg(part(2)));
}

void paintIcon(QPainter& painter, const QString& name) {
    painter.fillRect(painter.window(), tone(name.isEmpty() ? 0 : name[0].unicode(), 110, 100));
    setLettering(painter, 54, Qt::white);
    painter.drawText(painter.window(), Qt::AlignCenter, name);
}

/// Answers with what `paint` makes of the file's name, every byte XORed with `key`.
TestSite::Handler painted(QSize size, void (*paint)(QPainter&, const QString&), char key = 0) {
    return [=](const SiteRequest& request) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, request.path().section(u'/', -1).section(u'.', 0, 0));
        // Drawing must be finished before the image is encoded.
        painter.end();
        QByteArray bytes = encodedPicture(image);
        // XOR with the same key restores the bytes, and the default key 0 leaves them as they are.
        for (char& byte : bytes) byte = char(byte ^ key);
        return SiteReply::bytes(bytes, "image/png");
    };
}

}  // namespace

void addPictures(TestSite& site) {
    site.route(u"/covers/*"_s, painted(kCoverSize, paintCover));
    site.route(u"/icons/*"_s, painted(kIconSize, paintIcon));
    site.route(u"/comic/covers/*"_s, painted(kCoverSize, paintCover, kScrambleKey));
    site.route(u"/comic/pages/*"_s, painted(kPageSize, paintPage, kScrambleKey));
}

}  // namespace qoru::sample
