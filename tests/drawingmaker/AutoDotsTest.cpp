// Dots proposed from pictures the maker has never seen, drawn here from
// shapes and text: the dots lie on the outlines, follow each outline in
// order, one chain per outline (a shape's outer one, each hole and each
// inner area of another colour), curves where the outline is round, and
// the picture is the prize.

#include "tools/drawingmaker/AutoDots.h"
#include "tests/drawingmaker/InkCheck.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

QImage Picture(const std::function<void(QPainter&)>& draw)
{
    QImage image(1200, 640, QImage::Format_RGB32);
    image.fill(0xFFFFF6CCU);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    draw(painter);
    return image;
}

// The outlines' pixels: where the colour changes clearly from one pixel to
// the next, between a shape and the background or between two colours.
std::vector<QPointF> Edge(const QImage& picture)
{
    const auto differs = [&](int x, int y, int nx, int ny) {
        const QRgb a = picture.pixel(x, y);
        const QRgb b = picture.pixel(nx, ny);
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 32;
    };
    std::vector<QPointF> edge;
    for (int y = 0; y + 1 < picture.height(); ++y) {
        for (int x = 0; x + 1 < picture.width(); ++x) {
            if (differs(x, y, x + 1, y) || differs(x, y, x, y + 1)) {
                edge.emplace_back(x + 0.5, y + 0.5);
            }
        }
    }
    return edge;
}

double DistanceToEdge(const std::vector<QPointF>& edge, QPointF p)
{
    double best = 1e9;
    for (const QPointF& e : edge) {
        best = std::min(best, std::hypot(e.x() - p.x(), e.y() - p.y()));
    }
    return best;
}

enum class Lines { straight, curved, either };

struct Case {
    const char* name;
    std::function<void(QPainter&)> draw;
    int chains;
    Lines lines;
    bool starShaped;  // every outline seen from its middle turns one way
};

std::vector<Case> Cases()
{
    return {
        {"circle", [](QPainter& p) { p.setBrush(QColor(0xE5, 0x39, 0x35)); p.drawEllipse(QPointF(600, 320), 240, 240); }, 1, Lines::curved, true},
        {"square", [](QPainter& p) { p.setBrush(QColor(0x3D, 0x8B, 0xFD)); p.drawRect(400, 120, 400, 400); }, 1, Lines::straight, true},
        {"star",
         [](QPainter& p) {
             QPolygonF star;
             for (int i = 0; i < 10; ++i) {
                 const double a = -M_PI / 2 + i * M_PI / 5;
                 const double r = i % 2 ? 110 : 280;
                 star << QPointF(600 + r * std::cos(a), 330 + r * std::sin(a));
             }
             p.setBrush(QColor(0xFF, 0xB3, 0x00));
             p.drawPolygon(star);
         },
         // Its points are sharper than the thinnest shape kept: they may
         // come out a little round.
         1, Lines::either, true},
        {"ball and box",
         [](QPainter& p) {
             p.setBrush(QColor(0x43, 0xA0, 0x47));
             p.drawEllipse(QPointF(330, 320), 200, 160);
             p.setBrush(QColor(0x7E, 0x57, 0xC2));
             p.drawRect(700, 150, 340, 340);
         },
         2, Lines::curved, true},
        {"text",
         [](QPainter& p) {
             QFont font(QStringLiteral("Liberation Sans"));
             font.setPixelSize(420);
             font.setBold(true);
             QPainterPath path;
             path.addText(260, 480, font, QStringLiteral("IO"));
             p.setBrush(QColor(0x29, 0x29, 0x29));
             p.drawPath(path);
         },
         // The O's hole is an outline of its own.
         3, Lines::curved, false},
        {"ring and house with a window",
         [](QPainter& p) {
             QPainterPath ring;
             ring.addEllipse(QPointF(300, 320), 220, 220);
             ring.addEllipse(QPointF(300, 320), 120, 120);
             p.setBrush(QColor(0xFF, 0x98, 0x00));
             p.drawPath(ring);  // odd-even: the inner circle is a hole
             p.setBrush(QColor(0xE5, 0x39, 0x35));
             p.drawPolygon(QPolygonF({QPointF(700, 560), QPointF(700, 300), QPointF(880, 120), QPointF(1060, 300),
                                      QPointF(1060, 560)}));
             p.setBrush(QColor(0x4F, 0xC3, 0xF7));
             p.drawRect(800, 340, 160, 130);
         },
         4, Lines::curved, true},
        {"face with eyes, outlined",
         [](QPainter& p) {
             // A pen round each shape: the inside of its border is the same
             // outline again, not one of its own.
             p.setPen(QPen(QColor(0x33, 0x33, 0x33), 6));
             p.setBrush(QColor(0xFD, 0xD8, 0x35));
             p.drawEllipse(QPointF(600, 320), 280, 260);
             p.setBrush(QColor(0x29, 0x29, 0x29));
             p.drawEllipse(QPointF(500, 250), 45, 55);
             p.drawEllipse(QPointF(700, 250), 45, 55);
         },
         3, Lines::curved, true},
    };
}

TEST(AutoDots, DotsLieOnTheOutlinesInTheirOrderOneChainPerShape)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const QImage picture = Picture(c.draw);
        pwmaker::CAutoOptions options;
        options.dots = 30;
        CdotsDoc doc;
        std::string error;
        ASSERT_TRUE(pwmaker::AutoDrawing(picture, options, doc, error)) << error;
        EXPECT_EQ(makertest::ChainCount(doc), c.chains);
        EXPECT_NEAR(doc.GetDotCount(), options.dots, 3);

        const std::vector<QPointF> edge = Edge(picture);
        double total = 0;
        int measured = 0;
        bool curved = false;
        for (int i = 0; i < doc.GetDotCount(); ++i) {
            const CDot& dot = *doc.GetDot(i);
            total += DistanceToEdge(edge, QPointF(dot.m_pos.x, dot.m_pos.y));
            ++measured;
            curved = curved || dot.m_curved;
            // The line a curved segment draws keeps to the outline too.
            if (dot.m_curved && i + 1 < doc.GetDotCount()) {
                tansy::POINT points[CDot::kMaxCurveSteps + 1];
                const int middle = dot.SegmentPoints(doc.GetDot(i + 1)->m_pos, 100, points) / 2;
                total += DistanceToEdge(edge, QPointF(points[middle].x, points[middle].y));
                ++measured;
            }
        }
        EXPECT_LT(total / measured, 2.0) << "mean distance from the outline";
        if (c.lines != Lines::either) {
            EXPECT_EQ(curved, c.lines == Lines::curved);
        }

        // In the outline's order: seen from the middle of its chain, each
        // next dot lies further round the same way.
        if (c.starShaped) {
            for (int start = 0; start < doc.GetDotCount();) {
                int end = start + 1;
                while (end < doc.GetDotCount() && doc.GetDot(end)->m_number != 1) {
                    ++end;
                }
                double cx = 0, cy = 0;
                for (int i = start; i < end; ++i) {
                    cx += doc.GetDot(i)->m_pos.x;
                    cy += doc.GetDot(i)->m_pos.y;
                }
                cx /= end - start;
                cy /= end - start;
                for (int i = start + 1; i < end; ++i) {
                    const double a0 = std::atan2(doc.GetDot(i - 1)->m_pos.y - cy, doc.GetDot(i - 1)->m_pos.x - cx);
                    const double a1 = std::atan2(doc.GetDot(i)->m_pos.y - cy, doc.GetDot(i)->m_pos.x - cx);
                    EXPECT_GT(std::remainder(a1 - a0, 2 * M_PI), 0) << "dot " << i << " goes back";
                }
                start = end;
            }
        }
        ASSERT_TRUE(doc.m_pPicture);
        EXPECT_EQ(doc.m_pPicture->Pixel(600, 5), picture.pixel(600, 5)) << "the picture is the prize";
        EXPECT_EQ(makertest::LabelInkOnLinesAndDots(doc, kLabelNumbers), 0);
    }
}

TEST(AutoDots, APictureWithNothingOnItIsSaidSo)
{
    const QImage empty = Picture([](QPainter&) {});
    CdotsDoc doc;
    std::string error;
    EXPECT_FALSE(pwmaker::AutoDrawing(empty, pwmaker::CAutoOptions{}, doc, error));
    EXPECT_NE(error.find("no shape"), std::string::npos) << error;
    EXPECT_EQ(doc.GetDotCount(), 0);
}

}  // namespace
