#pragma once
// The "d" attribute of an SVG path, as the drawing maker reads the path that
// marks a drawing's dots: each sub-path is a chain, every point where a
// segment ends is a dot, and each segment is straight or a cubic curve with
// its own control points. No Qt, so that it is fuzzed alone.
//
// Accepted: M L H V C S Q T, absolute and relative, with the grammar's
// implicit repetitions. Quadratic curves become the cubic curves that draw
// the same line. Arcs and closed sub-paths are refused: a dot chain cannot
// return to its first dot, and arcs have no control points of their own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pwmaker {

struct CPointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const CPointF&, const CPointF&) = default;
};

struct CPathSegment {
    bool curved = false;
    CPointF ctrl1;  // only for curves
    CPointF ctrl2;
    CPointF end;
};

struct CSubPath {
    CPointF start;
    std::vector<CPathSegment> segments;
};

// More points than a drawing file can hold dots.
inline constexpr std::size_t kMaxPathPoints = 65535;
// Coordinates beyond this are not a picture of ours.
inline constexpr double kMaxCoordinate = 1.0e6;

// Parses d into sub-paths. On failure returns false with a message that
// says what is wrong and where (the character offset).
bool ParsePathData(std::string_view d, std::vector<CSubPath>& subPaths, std::string& error);

}  // namespace pwmaker
