#include "tools/drawingmaker/Mask.h"

namespace pwmaker {
namespace {

// Whether a window of 2 * reach + 1 pixels passes, by how many of them are set.
bool Passes(int set, int reach, bool dilate)
{
    return dilate ? set > 0 : set == 2 * reach + 1;
}

}  // namespace

CMask Filter(const CMask& in, int reach, bool dilate)
{
    // Running counts of the set pixels in each window, so that a wide reach
    // costs no more than a narrow one: along each row, then down each column
    // with one count a column, row after row for the cache.
    CMask across(in.width, in.height);
    for (int y = 0; y < in.height; ++y) {
        int set = 0;
        for (int x = 0; x < reach && x < in.width; ++x) {
            set += in.At(x, y) ? 1 : 0;
        }
        for (int x = 0; x < in.width; ++x) {
            set += in.At(x + reach, y) ? 1 : 0;
            across.on[in.Index(x, y)] = Passes(set, reach, dilate) ? 1 : 0;
            set -= in.At(x - reach, y) ? 1 : 0;
        }
    }
    CMask out(in.width, in.height);
    std::vector<int> set(static_cast<std::size_t>(in.width), 0);
    const auto addRow = [&](int y, int sign) {
        if (y < 0 || y >= in.height) {
            return;
        }
        for (int x = 0; x < in.width; ++x) {
            set[static_cast<std::size_t>(x)] += across.on[in.Index(x, y)] ? sign : 0;
        }
    };
    for (int y = 0; y < reach; ++y) {
        addRow(y, 1);
    }
    for (int y = 0; y < in.height; ++y) {
        addRow(y + reach, 1);
        for (int x = 0; x < in.width; ++x) {
            out.on[in.Index(x, y)] = Passes(set[static_cast<std::size_t>(x)], reach, dilate) ? 1 : 0;
        }
        addRow(y - reach, -1);
    }
    return out;
}

CMask FilterPlain(const CMask& in, int reach, bool dilate)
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
