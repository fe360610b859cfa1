#include "tools/drawingmaker/Mask.h"

namespace pwmaker {

CMask Filter(const CMask& in, int reach, bool dilate)
{
    CMask out = in;
    for (int pass = 0; pass < 2; ++pass) {
        const CMask from = out;
        for (int y = 0; y < in.height; ++y) {
            for (int x = 0; x < in.width; ++x) {
                bool any = false;
                bool all = true;
                for (int d = -reach; d <= reach; ++d) {
                    const bool on = pass == 0 ? from.At(x + d, y) : from.At(x, y + d);
                    any = any || on;
                    all = all && on;
                }
                out.on[in.Index(x, y)] = (dilate ? any : all) ? 1 : 0;
            }
        }
    }
    return out;
}

CMask Opened(const CMask& in, int reach)
{
    return Filter(Filter(in, reach, false), reach, true);
}

}  // namespace pwmaker
