// The dot path's data: every command form we accept, and a clear refusal
// of everything else.

#include "tools/drawingmaker/PathData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pwmaker::CPathSegment;
using pwmaker::CPointF;
using pwmaker::CSubPath;

// Feeds path strings to ParsePathData and compares the outcome as text. Describe writes the parsed
// sub-paths in absolute coordinates, M for a start, L or C for each segment and a semicolon after
// each sub-path, so that one table row can state a whole result. One table holds the accepted
// forms, a second the refused ones with a piece of their message, and a last test walks up to the
// limit on points and one step past it.
std::string Describe(const std::vector<CSubPath>& paths)
{
    std::string out;
    const auto point = [](const CPointF& p) {
        const auto num = [](double v) {
            std::string s = std::to_string(v);
            // std::to_string gives six decimals, so 2.500000 becomes 2.5 and 10.000000 becomes
            // "10.", whose point goes next. That point also stops the erasing, so the zero of 10
            // itself is kept.
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') {
                s.pop_back();
            }
            return s;
        };
        return num(p.x) + "," + num(p.y);
    };
    for (const CSubPath& path : paths) {
        out += 'M';
        out += point(path.start);
        for (const CPathSegment& s : path.segments) {
            // A segment is written without its starting point, which is the end of the segment
            // before it or the start of the sub-path.
            out += s.curved ? " C" + point(s.ctrl1) + " " + point(s.ctrl2) + " " + point(s.end) : " L" + point(s.end);
        }
        out += "; ";
    }
    return out;
}

struct ParseCase {
    const char* d;
    const char* expected;
};

class PathDataParses : public testing::TestWithParam<ParseCase> {};

TEST_P(PathDataParses, IntoChainsOfStraightAndCurvedSegments)
{
    std::vector<CSubPath> paths;
    std::string error;
    // Stops here on a refusal, so that the parser's own message is shown and not a mismatch of
    // half-filled paths.
    ASSERT_TRUE(pwmaker::ParsePathData(GetParam().d, paths, error)) << error;
    EXPECT_EQ(Describe(paths), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PathDataParses,
    testing::Values(ParseCase{"M10 20 L30 40", "M10,20 L30,40; "},
                    ParseCase{"m10 20 l5 5 h10 v-5", "M10,20 L15,25 L25,25 L25,20; "},
                    ParseCase{"M0 0 H7 V8", "M0,0 L7,0 L7,8; "},
                    // Further pairs after a move are lines.
                    ParseCase{"M0 0 10 10 20 0", "M0,0 L10,10 L20,0; "}, ParseCase{"m1 1 2 2", "M1,1 L3,3; "},
                    ParseCase{"M0,0C1,2,3,4,5,6", "M0,0 C1,2 3,4 5,6; "},
                    ParseCase{"M10 10 c1 2 3 4 5 6 1 1 2 2 3 3", "M10,10 C11,12 13,14 15,16 C16,17 17,18 18,19; "},
                    // S reflects the previous curve's second control point.
                    ParseCase{"M0 0 C0 10 10 10 10 0 S20 -10 20 0", "M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0; "},
                    // S after a line has the current point as its first control point.
                    ParseCase{"M0 0 L10 0 S20 10 30 0", "M0,0 L10,0 C10,0 20,10 30,0; "},
                    // A quadratic becomes the cubic that draws the same curve.
                    ParseCase{"M0 0 Q30 30 60 0", "M0,0 C20,20 40,20 60,0; "},
                    ParseCase{"M0 0 Q30 30 60 0 T120 0", "M0,0 C20,20 40,20 60,0 C80,-20 100,-20 120,0; "},
                    ParseCase{"M0 0 L10 0 M50 50 L60 60", "M0,0 L10,0; M50,50 L60,60; "},
                    ParseCase{"M0 0 L10 0 m5 5 l1 1", "M0,0 L10,0; M15,5 L16,6; "}, ParseCase{"M5 5", "M5,5; "},
                    ParseCase{"M1e1-2.5.5.5", "M10,-2.5 L0.5,0.5; "},
                    ParseCase{"  M +3 ,4\n\tL-1-1  ", "M3,4 L-1,-1; "}));

// The message is only a fragment, looked for anywhere in the error, so wording around it may
// change freely.
struct ErrorCase {
    const char* d;
    const char* message;
};

class PathDataRefuses : public testing::TestWithParam<ErrorCase> {};

TEST_P(PathDataRefuses, WithAMessageThatSaysWhy)
{
    std::vector<CSubPath> paths;
    std::string error;
    EXPECT_FALSE(pwmaker::ParsePathData(GetParam().d, paths, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Offsets count characters from 0: "M1" ends after two, so its missing y is reported at offset 2.
// The word nan and the overflowing 1e400 are refused for their range, as is 2000000, although that
// one is an ordinary finite number.
INSTANTIATE_TEST_SUITE_P(
    Faults, PathDataRefuses,
    testing::Values(ErrorCase{"", "no points"}, ErrorCase{"   ", "no points"}, ErrorCase{"L1 2", "must begin with M"},
                    ErrorCase{"10 10", "path command was expected at offset 0"},
                    ErrorCase{"M1", "number was expected at offset 2"},
                    ErrorCase{"M0 0 C1 2 3 4 5", "number was expected"}, ErrorCase{"M0 0 A5 5 0 0 1 10 10", "arcs (A)"},
                    ErrorCase{"M0 0 L5 5 Z", "closed sub-paths (Z)"}, ErrorCase{"M0 0 L5 5 z", "closed sub-paths (Z)"},
                    ErrorCase{"M0 0 X1 1", "unknown path command 'X'"}, ErrorCase{"M0 0 L nan 1", "out of range"},
                    ErrorCase{"M1e400 0", "out of range"}, ErrorCase{"M0 0 L2000000 0", "out of range"}));

TEST(PathData, RefusesMorePointsThanADrawingHoldsDots)
{
    std::string d = "M0 0";
    // Counting starts at 1 because the move already gave the first point. The pairs all name the
    // same place and still count one by one.
    for (std::size_t i = 1; i < pwmaker::kMaxPathPoints; ++i) {
        d += " 1 1";
    }
    std::vector<CSubPath> paths;
    std::string error;
    ASSERT_TRUE(pwmaker::ParsePathData(d, paths, error)) << error;
    // Each bare pair made one line segment; the added 1 is the start point, which is no segment.
    EXPECT_EQ(paths[0].segments.size() + 1, pwmaker::kMaxPathPoints);
    // One pair beyond the limit is enough to turn the accepted string into a refused one.
    d += " 2 2";
    EXPECT_FALSE(pwmaker::ParsePathData(d, paths, error));
    EXPECT_NE(error.find("more than 65535 points"), std::string::npos) << error;
}

}  // namespace
