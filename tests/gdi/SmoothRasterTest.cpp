// The antialiased raster reuses its buffers from figure to figure; what one
// figure leaves behind must never show in the next.
#include "platform/gdi/SmoothRaster.h"
#include "tests/gdi/GdiTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tansy;

namespace {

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

}  // namespace
