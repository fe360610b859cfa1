#include "platform/core/LineClip.h"

#include <algorithm>

namespace tansy {

bool ClipSegment(double ax, double ay, double bx, double by, const ClipBox& box, double& t0, double& t1)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    // Each edge bounds t from one side: p t <= q.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - box.left, box.right - ax, ay - box.top, box.bottom - ay};
    t0 = 0.0;
    t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // Parallel to this edge: wholly inside its side or wholly out.
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

}  // namespace tansy
