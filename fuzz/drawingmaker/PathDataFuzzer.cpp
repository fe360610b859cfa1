// The dot path's data comes from SVG files that anyone may hand the drawing
// maker: any bytes must give sub-paths within the limits or an error.

#include "tools/drawingmaker/PathData.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<pwmaker::CSubPath> paths;
    std::string error;
    const std::string_view d(reinterpret_cast<const char*>(data), size);
    if (!pwmaker::ParsePathData(d, paths, error)) {
        if (error.empty()) {
            std::abort();  // every refusal says why
        }
        return 0;
    }
    std::size_t points = 0;
    const auto check = [](const pwmaker::CPointF& p) {
        // Relative steps add up, but never beyond what the maker can map.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            std::abort();
        }
    };
    for (const auto& path : paths) {
        check(path.start);
        points += 1 + path.segments.size();
        for (const auto& s : path.segments) {
            check(s.ctrl1);
            check(s.ctrl2);
            check(s.end);
        }
    }
    if (points == 0 || points > pwmaker::kMaxPathPoints) {
        std::abort();
    }
    return 0;
}
