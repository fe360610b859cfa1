// Cutting segments to a box: what is kept, what is refused, and the edges.

#include "platform/core/LineClip.h"

#include <gtest/gtest.h>

using namespace tansy;

namespace {

TEST(LineClip, KeepsThePartInsideTheClosedBox)
{
    // Closed means that points on the border count as inside, which the "touching an edge" row
    // relies on.
    const ClipBox box{0, 0, 10, 10};
    const struct {
        const char* what;
        double ax, ay, bx, by;
        bool inside;
        // Fractions of the way from a to b. From x = -5 to x = 15 is 20 long, so x = 0 is met at
        // 5/20 = 0.25 and x = 10 at 15/20 = 0.75.
        double t0, t1;
    } cases[] = {
        {"wholly inside", 2, 2, 8, 8, true, 0, 1},
        {"across from the left", -10, 5, 10, 5, true, 0.5, 1},
        {"through both sides", -5, 5, 15, 5, true, 0.25, 0.75},
        {"diagonal through the corners", -10, -10, 20, 20, true, 1.0 / 3, 2.0 / 3},
        {"touching an edge counts", 10, -5, 10, 5, true, 0.5, 1},
        {"parallel and outside", -5, 11, 15, 11, false, 0, 0},
        {"passing by a corner", -5, 2, 2, -5, false, 0, 0},
        {"a point inside", 3, 3, 3, 3, true, 0, 1},
        {"a point outside", 30, 3, 30, 3, false, 0, 0},
    };
    for (const auto& c : cases) {
        // No kept part can start or end at -1, so results left unset would show up.
        double t0 = -1;
        double t1 = -1;
        ASSERT_EQ(ClipSegment(c.ax, c.ay, c.bx, c.by, box, t0, t1), c.inside) << c.what;
        // For a refused segment the zeros in the table are only fillers, so the fractions are not
        // compared.
        if (c.inside) {
            EXPECT_NEAR(t0, c.t0, 1e-12) << c.what;
            EXPECT_NEAR(t1, c.t1, 1e-12) << c.what;
        }
    }
}

}  // namespace
