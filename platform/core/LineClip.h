#pragma once
// Cutting a line segment to a rectangle (Liang and Barsky's method), for
// the raster's long lines and for tools that test a line against a box.

namespace tansy {

// A closed box: the points with left <= x <= right and top <= y <= bottom.
struct ClipBox {
    double left;
    double top;
    double right;
    double bottom;
};

// The part of the segment a + t (b - a), 0 <= t <= 1, that lies in box, as
// its parameters t0 <= t1. False when no point of the segment is in it.
bool ClipSegment(double ax, double ay, double bx, double by, const ClipBox& box, double& t0, double& t1);

}  // namespace tansy
