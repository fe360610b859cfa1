// The antialiased raster reuses its buffers from figure to figure; what one
// figure leaves behind must never show in the next.
#include "platform/gdi/SmoothRaster.h"
#include "tests/gdi/GdiTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
