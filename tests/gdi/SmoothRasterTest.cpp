// The antialiased raster reuses its buffers from figure to figure; what one
// figure leaves behind must never show in the next.
#include "platform/gdi/SmoothRaster.h"
#include "tests/gdi/GdiTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace tansy;

namespace {

using gditest::BusyImage;
using gditest::FirstDifference;
using gditest::kWhite;
using gditest::White;

// A curve that runs right, turns back and runs left again a few rows lower,
// so that one row holds both of its arms with white between them.
std::vector<QPointF> Hairpin(double left, double top)
{
    std::vector<QPointF> points;
    for (int i = 0; i <= 40; ++i) {
        points.emplace_back(left + i, top);
    }
    for (int i = 1; i < 12; ++i) {
        const double angle = M_PI / 2 - M_PI * i / 12;
        points.emplace_back(std::round(left + 40 + 4 * std::cos(angle)), std::round(top + 4 - 4 * std::sin(angle)));
    }
    for (int i = 40; i >= 0; --i) {
        points.emplace_back(left + i, top + 8);
    }
    return points;
}

TEST(SmoothRaster, FiguresDrawnTogetherMatchFiguresDrawnApart)
{
    const std::vector<QPointF> big = Hairpin(5, 5);
    const std::vector<QPointF> small = {QPointF(10, 40), QPointF(14, 43), QPointF(20, 44), QPointF(27, 41)};
    QImage together = White(64, 56);
    {
        CSmoothRaster raster(together, nullptr);
        raster.Polyline(big.data(), static_cast<int>(big.size()), 2, 0xFFFF0000U);
        raster.FillEllipse(QRectF(40, 30, 9, 9), 0xFF00FF00U);
        raster.Polyline(small.data(), static_cast<int>(small.size()), 2, 0xFF0000FFU);
        raster.FillEllipse(QRectF(44, 34, 9, 9), 0xFF000000U);
    }
    QImage apart = White(64, 56);
    {
        CSmoothRaster(apart, nullptr).Polyline(big.data(), static_cast<int>(big.size()), 2, 0xFFFF0000U);
    }
    {
        CSmoothRaster(apart, nullptr).FillEllipse(QRectF(40, 30, 9, 9), 0xFF00FF00U);
    }
    {
        CSmoothRaster(apart, nullptr).Polyline(small.data(), static_cast<int>(small.size()), 2, 0xFF0000FFU);
    }
    {
        CSmoothRaster(apart, nullptr).FillEllipse(QRectF(44, 34, 9, 9), 0xFF000000U);
    }
    EXPECT_EQ(together, apart);
}

TEST(SmoothRaster, HairpinLeavesTheGapBetweenItsArmsAlone)
{
    const std::vector<QPointF> points = Hairpin(5, 5);
    QImage image = White(64, 32);
    CSmoothRaster(image, nullptr).Polyline(points.data(), static_cast<int>(points.size()), 2, 0xFF000000U);
    // Both arms are solid where the line runs along the row's middle...
    for (int x = 8; x < 40; ++x) {
        EXPECT_EQ(image.pixel(x, 4), 0xFF000000U) << x;
        EXPECT_EQ(image.pixel(x, 12), 0xFF000000U) << x;
    }
    // ...and the row halfway between them, more than the line's reach from
    // either, stays white up to the turn, though it lies within the span
    // of columns that the figure touched.
    for (int x = 0; x < 45; ++x) {
        EXPECT_EQ(image.pixel(x, 9), kWhite) << x;
    }
    EXPECT_EQ(image.pixel(48, 9), 0xFF000000U);
    EXPECT_EQ(image.pixel(2, 4), kWhite);
}

// The pixel a band gives between its ends, worked out the long way: the
// coverage from the centre's distance across the line, rounded to 0..255,
// and each channel mixed by it and rounded to nearest.
QRgb ExpectedBandPixel(QPointF a, QPointF b, double width, QRgb color, QRgb under, int x, int y)
{
    const double reach = std::max(width, 1.0) / 2.0 + 0.5;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const double along = xMajor ? x + 0.5 - a.x() : y + 0.5 - a.y();
    const double line = (xMajor ? a.y() : a.x()) + along * (xMajor ? dy / dx : dx / dy);
    const double cosine = std::abs(xMajor ? dx : dy) / std::sqrt(dx * dx + dy * dy);
    const double offset = (xMajor ? y : x) + 0.5 - line;
    const double coverage = std::clamp(reach - std::abs(offset) * cosine, 0.0, 1.0);
    const int alpha = static_cast<int>(std::lround(coverage * 255.0));
    const auto mix = [alpha](int s, int t) { return (s * alpha + t * (255 - alpha) + 127) / 255; };
    return qRgb(mix(qRed(color), qRed(under)), mix(qGreen(color), qGreen(under)), mix(qBlue(color), qBlue(under)));
}

struct BandCase {
    const char* name;
    QPointF a;
    QPointF b;
    double width;
};

class SmoothBand : public testing::TestWithParam<BandCase> {};

// Between its ends, far from the round caps, every pixel of a straight
// segment is its coverage mixed over a background whose channels take many
// values, in each direction a segment can run.
TEST_P(SmoothBand, MixesEachPixelByItsDistanceFromTheLine)
{
    const BandCase& c = GetParam();
    const QImage background = BusyImage(90, 90);
    QImage image = background;
    const QPointF points[] = {c.a, c.b};
    constexpr QRgb kColor = 0xFF3C9AE1U;
    CSmoothRaster(image, nullptr).Polyline(points, 2, c.width, kColor);
    const bool xMajor = std::abs(c.b.x() - c.a.x()) >= std::abs(c.b.y() - c.a.y());
    const double low = std::min(xMajor ? c.a.x() : c.a.y(), xMajor ? c.b.x() : c.b.y()) + c.width + 2;
    const double high = std::max(xMajor ? c.a.x() : c.a.y(), xMajor ? c.b.x() : c.b.y()) - c.width - 2;
    int mixed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int u = xMajor ? x : y;
            if (u < low || u > high) {
                continue;
            }
            const QRgb expected = ExpectedBandPixel(c.a, c.b, c.width, kColor, background.pixel(x, y), x, y);
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
            mixed += expected != background.pixel(x, y) && expected != kColor ? 1 : 0;
        }
    }
    // The band has an antialiased edge all along, not only full pixels.
    EXPECT_GT(mixed, 40);
}

INSTANTIATE_TEST_SUITE_P(Directions, SmoothBand,
                         testing::Values(BandCase{"shallow_right", QPointF(5, 20), QPointF(85, 43), 2},
                                         BandCase{"shallow_left_up", QPointF(84, 60), QPointF(6, 31), 2},
                                         BandCase{"steep_down", QPointF(30, 4), QPointF(52, 86), 2},
                                         BandCase{"steep_up_left", QPointF(70, 85), QPointF(41, 5), 2},
                                         BandCase{"diagonal", QPointF(5, 5), QPointF(85, 85), 2},
                                         BandCase{"hairline", QPointF(3, 70), QPointF(87, 52), 1},
                                         BandCase{"wide", QPointF(8, 12), QPointF(80, 77), 7},
                                         BandCase{"fractional", QPointF(4.3, 40.7), QPointF(86.6, 18.2), 3}),
                         [](const auto& row) { return std::string(row.param.name); });

// Figures that run off the image: drawn into it directly they must give the
// very pixels that the same figures give inside a larger image around it,
// so that nothing is cut short, or drawn, at the edges.
TEST(SmoothRaster, FiguresCrossingTheEdgesMatchALargerImage)
{
    constexpr int kMargin = 30;
    const QImage inner = BusyImage(70, 50);
    QImage outer = BusyImage(70 + 2 * kMargin, 50 + 2 * kMargin);
    for (int y = 0; y < inner.height(); ++y) {
        for (int x = 0; x < inner.width(); ++x) {
            outer.setPixel(x + kMargin, y + kMargin, inner.pixel(x, y));
        }
    }
    const auto draw = [](QImage& image, double shift) {
        CSmoothRaster raster(image, nullptr);
        const std::vector<QPointF> polylines[] = {
            {QPointF(-9, 12), QPointF(20, -6), QPointF(45, 3), QPointF(79, -2)},
            {QPointF(-4, 48), QPointF(10, 55), QPointF(35, 47), QPointF(74, 58)},
            {QPointF(-1, 30), QPointF(0, 31), QPointF(1, 33), QPointF(0, 36)},
            {QPointF(69, -5), QPointF(71, 20), QPointF(68, 54)},
            {QPointF(-20, -20), QPointF(90, 70)},
        };
        const double widths[] = {2, 5, 2, 3, 1};
        for (std::size_t i = 0; i < std::size(polylines); ++i) {
            std::vector<QPointF> points = polylines[i];
            for (QPointF& p : points) {
                p += QPointF(shift, shift);
            }
            raster.Polyline(points.data(), static_cast<int>(points.size()), widths[i], 0xFF102030U + i * 0x00301010U);
        }
        raster.FillEllipse(QRectF(-4 + shift, 20 + shift, 9, 9), 0xFFE02040U);
        raster.FillEllipse(QRectF(64 + shift, 44 + shift, 12, 12), 0xFF20E040U);
        raster.FillEllipse(QRectF(30 + shift, 22 + shift, 5, 5), 0xFF2040E0U);
    };
    QImage direct = inner;
    draw(direct, 0);
    draw(outer, kMargin);
    ASSERT_GT(gditest::CountDifferent(direct, inner), 300);
    EXPECT_EQ(FirstDifference(direct, outer.copy(kMargin, kMargin, inner.width(), inner.height())), "");
}

// Every pixel of a filled ellipse, rim and all, is mixed by its coverage:
// half a pixel beyond the outline fades to none, half a pixel within it is
// full.
TEST(SmoothRaster, EllipseMixesEachPixelByItsDistanceFromTheOutline)
{
    const QRectF boxes[] = {QRectF(10, 10, 7, 7), QRectF(30, 8, 13, 9), QRectF(6, 30, 4, 11), QRectF(25, 28, 21, 21)};
    const QImage background = BusyImage(60, 60);
    for (const QRectF& box : boxes) {
        QImage image = background;
        constexpr QRgb kColor = 0xFFD0407AU;
        CSmoothRaster(image, nullptr).FillEllipse(box, kColor);
        const double rx = box.width() / 2.0;
        const double ry = box.height() / 2.0;
        const double scale = std::min(rx, ry);
        int rim = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const double nx = (x + 0.5 - box.center().x()) / rx;
                const double ny = (y + 0.5 - box.center().y()) / ry;
                const bool inBox = x >= box.left() && x < box.right() && y >= box.top() && y < box.bottom();
                const double coverage =
                    inBox ? std::clamp(0.5 - (std::sqrt(nx * nx + ny * ny) - 1.0) * scale, 0.0, 1.0) : 0.0;
                const int alpha = static_cast<int>(std::lround(coverage * 255.0));
                const QRgb under = background.pixel(x, y);
                const auto mix = [alpha](int s, int t) { return (s * alpha + t * (255 - alpha) + 127) / 255; };
                const QRgb expected = qRgb(mix(qRed(kColor), qRed(under)), mix(qGreen(kColor), qGreen(under)),
                                           mix(qBlue(kColor), qBlue(under)));
                ASSERT_EQ(image.pixel(x, y), expected) << box.x() << "," << box.y() << ": " << x << "," << y;
                rim += alpha > 0 && alpha < 255 ? 1 : 0;
            }
        }
        EXPECT_GT(rim, 8) << box.x() << "," << box.y();
    }
}

// The round cap of a line: a polyline of a single point is the disk of the
// line's width about it, each pixel mixed by how far inside the disk's edge
// its centre lies.
TEST(SmoothRaster, SinglePointIsARoundCapMixedByDistance)
{
    struct Cap {
        QPointF centre;
        double width;
    };
    const Cap caps[] = {
        {QPointF(10, 10), 2}, {QPointF(30.5, 10.25), 2}, {QPointF(12.7, 34.1), 5}, {QPointF(40, 40), 9}};
    const QImage background = BusyImage(56, 56);
    for (const Cap& cap : caps) {
        QImage image = background;
        constexpr QRgb kColor = 0xFF5AB30EU;
        CSmoothRaster(image, nullptr).Polyline(&cap.centre, 1, cap.width, kColor);
        const double reach = cap.width / 2.0 + 0.5;
        int rim = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const double distance = std::hypot(x + 0.5 - cap.centre.x(), y + 0.5 - cap.centre.y());
                const double coverage = std::clamp(reach - distance, 0.0, 1.0);
                const int alpha = static_cast<int>(std::lround(coverage * 255.0));
                const QRgb under = background.pixel(x, y);
                const auto mix = [alpha](int s, int t) { return (s * alpha + t * (255 - alpha) + 127) / 255; };
                const QRgb expected = qRgb(mix(qRed(kColor), qRed(under)), mix(qGreen(kColor), qGreen(under)),
                                           mix(qBlue(kColor), qBlue(under)));
                // A root taken another way may round a pixel by one step.
                const int off = std::max({std::abs(qRed(image.pixel(x, y)) - qRed(expected)),
                                          std::abs(qGreen(image.pixel(x, y)) - qGreen(expected)),
                                          std::abs(qBlue(image.pixel(x, y)) - qBlue(expected))});
                ASSERT_LE(off, 1) << cap.centre.x() << ": " << x << "," << y;
                rim += alpha > 0 && alpha < 255 ? 1 : 0;
            }
        }
        EXPECT_GE(rim, 4) << cap.centre.x();
    }
}

}  // namespace

namespace {

// Random polylines of every kind a drawing has: curves of whole points a
// pixel or a few apart, long straight runs, fractional points, repeated
// points, points off the image, lone points, widths from a hairline up.
std::vector<QPointF> RandomPolyline(std::mt19937& random, int width, int height)
{
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_real_distribution<double> anywhere(-10.0, std::max(width, height) + 10.0);
    std::uniform_int_distribution<int> count(1, 40);
    std::uniform_int_distribution<int> step(-4, 4);
    std::vector<QPointF> points;
    const int k = kind(random);
    const int n = count(random);
    QPointF p(std::round(anywhere(random)), std::round(anywhere(random)));
    for (int i = 0; i < n; ++i) {
        points.push_back(p);
        if (k == 0) {
            p += QPointF(step(random), step(random));
        } else if (k == 1) {
            p = QPointF(anywhere(random), anywhere(random));
        } else if (k == 2) {
            p = QPointF(std::round(anywhere(random)), std::round(anywhere(random)));
        } else if (i % 3 != 0) {
            p += QPointF(step(random) / 4.0, step(random) / 4.0);
        }
    }
    return points;
}

}  // namespace

// The fast loops, in the widest vectors the processor has and in the
// narrow ones, against their plain twin, with no clip, a clip of one
// rectangle and a clip of several (which goes through a path of its own),
// so that none of them can drift from the others unseen.
TEST(SmoothRaster, FastPolylinesMatchTheirPlainTwinOnRandomFigures)
{
    const QImage background = BusyImage(80, 64);
    const QRegion clips[] = {QRegion(), QRegion(6, 4, 60, 50),
                             QRegion(3, 3, 30, 40) + QRegion(40, 20, 36, 40, QRegion::Ellipse)};
    std::mt19937 random(11);
    std::uniform_int_distribution<int> widths(1, 7);
    int drawn = 0;
    for (int figure = 0; figure < 600; ++figure) {
        const std::vector<QPointF> points = RandomPolyline(random, background.width(), background.height());
        const double width = widths(random);
        const QRegion& clip = clips[figure % std::size(clips)];
        const QRegion* region = clip.isEmpty() ? nullptr : &clip;
        QImage plain = background;
        CSmoothRaster(plain, region)
            .PolylineReference(points.data(), static_cast<int>(points.size()), width, 0xFF2080C0U);
        for (const auto vectors :
             {CSmoothRaster::Vectors::widest, CSmoothRaster::Vectors::wide, CSmoothRaster::Vectors::narrow}) {
            QImage fast = background;
            CSmoothRaster(fast, region, vectors)
                .Polyline(points.data(), static_cast<int>(points.size()), width, 0xFF2080C0U);
            ASSERT_EQ(FirstDifference(fast, plain), "")
                << "figure " << figure << ", width " << width << ", vectors " << static_cast<int>(vectors);
        }
        drawn += plain != background ? 1 : 0;
    }
    EXPECT_GT(drawn, 400);
}

// The dots' fast loop, in each width of vectors, against the narrow one,
// which works out every pixel on its own: ellipses of whole and fractional
// boxes, thin to wide and partly off the image, several to a raster (so that
// what one leaves behind would show in the next), under each kind of clip.
TEST(SmoothRaster, FastEllipsesMatchTheNarrowLoopOnRandomBoxes)
{
    const QImage background = BusyImage(80, 64);
    const QRegion clips[] = {QRegion(), QRegion(6, 4, 60, 50),
                             QRegion(3, 3, 30, 40) + QRegion(40, 20, 36, 40, QRegion::Ellipse)};
    std::mt19937 random(5);
    std::uniform_real_distribution<double> corner(-8.0, 76.0);
    std::uniform_real_distribution<double> size(0.5, 24.0);
    std::bernoulli_distribution whole(0.5);
    int drawn = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<QRectF> boxes;
        for (int i = 0; i < 4; ++i) {
            QRectF box(corner(random), corner(random), size(random), size(random));
            if (whole(random)) {
                box = QRectF(std::round(box.x()), std::round(box.y()), std::ceil(box.width()), std::ceil(box.height()));
            }
            boxes.push_back(box);
        }
        const QRegion& clip = clips[round % std::size(clips)];
        const QRegion* region = clip.isEmpty() ? nullptr : &clip;
        const auto draw = [&](CSmoothRaster::Vectors vectors) {
            QImage image = background;
            CSmoothRaster raster(image, region, vectors);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                raster.FillEllipse(boxes[i], i % 2 == 0 ? 0xFF2080C0U : 0xFFE0A010U);
            }
            return image;
        };
        const QImage narrow = draw(CSmoothRaster::Vectors::narrow);
        for (const auto vectors : {CSmoothRaster::Vectors::widest, CSmoothRaster::Vectors::wide}) {
            ASSERT_EQ(FirstDifference(draw(vectors), narrow), "")
                << "round " << round << ", vectors " << static_cast<int>(vectors);
        }
        drawn += narrow != background ? 1 : 0;
    }
    EXPECT_GT(drawn, 250);
}

namespace {

// The points of an S-shaped segment as a drawing's curve arrives: the cubic
// worked out in single precision in n + 1 steps, each coordinate rounded to
// a whole pixel, here at 400 % where the points lie a few pixels apart.
std::vector<QPointF> SCurveAtZoom400()
{
    const QPointF p0(40, 60), p1(40 - 150, 60 + 340), p2(420 + 150, 200 - 340), p3(420, 200);
    const int n = std::min(static_cast<int>(std::abs(p0.x() - p3.x()) + std::abs(p0.y() - p3.y())), 359);
    const auto round = [](float v) { return static_cast<double>(static_cast<int>(v > 0 ? v + 0.5f : v - 0.5f)); };
    std::vector<QPointF> points;
    const float step = 1.0f / static_cast<float>(n);
    float t = 0.0f;
    for (int i = 0; i <= n; ++i, t += step) {
        const float u = 1.0f - t;
        const float b[4] = {u * u * u, 3.0f * t * u * u, 3.0f * t * t * u, t * t * t};
        const float x = b[0] * 40.0f + b[1] * static_cast<float>(p1.x()) + b[2] * static_cast<float>(p2.x()) +
                        b[3] * static_cast<float>(p3.x());
        const float y = b[0] * static_cast<float>(p0.y()) + b[1] * static_cast<float>(p1.y()) +
                        b[2] * static_cast<float>(p2.y()) + b[3] * static_cast<float>(p3.y());
        points.emplace_back(round(x), round(y));
    }
    return points;
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF off = p - (a + t * d);
    return std::hypot(off.x(), off.y());
}

}  // namespace

// A curve is the line through its points and nothing else: every pixel is
// covered by how far its centre lies from the nearest of the segments
// between the points, with round joins, so that no notch or corner shows
// at the points along it. The raster may straighten runs of points by a
// quarter of a pixel at most, which moves a pixel's coverage by as much.
TEST(SmoothRaster, CurveFollowsTheLineThroughItsPoints)
{
    const std::vector<QPointF> points = SCurveAtZoom400();
    for (const double width : {1.0, 2.0, 5.0}) {
        QImage image = White(480, 300);
        CSmoothRaster(image, nullptr).Polyline(points.data(), static_cast<int>(points.size()), width, 0xFF000000U);
        const double reach = std::max(width, 1.0) / 2.0 + 0.5;
        // The distance of every pixel centre from the nearest segment, found
        // segment by segment within each one's reach.
        std::vector<double> distance(static_cast<std::size_t>(image.width() * image.height()), reach + 1.0);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const QRect near = QRectF(points[i], points[i + 1]).normalized().toAlignedRect().adjusted(-4, -4, 4, 4);
            for (int y = near.top(); y <= near.bottom(); ++y) {
                for (int x = near.left(); x <= near.right(); ++x) {
                    double& d = distance[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x)];
                    d = std::min(d, DistanceToSegment(QPointF(x + 0.5, y + 0.5), points[i], points[i + 1]));
                }
            }
        }
        int worst = 0;
        int covered = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const double d = distance[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x)];
                const double expected = std::clamp(reach - d, 0.0, 1.0) * 255.0;
                const int drawn = 255 - qRed(image.pixel(x, y));
                worst = std::max(worst, static_cast<int>(std::abs(drawn - expected)));
                covered += drawn > 0 ? 1 : 0;
            }
        }
        EXPECT_LE(worst, 64) << "width " << width;
        EXPECT_GT(covered, 500) << "width " << width;
    }
}
