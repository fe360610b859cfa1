#pragma once
// The parts of a mask and the outer boundary of each, as a closed run of
// pixels in order, for proposing dots along them.

#include "tools/drawingmaker/Mask.h"

#include <cstddef>
#include <vector>

namespace pwmaker {

struct CPart {
    int id = 0;
    std::size_t area = 0;
    CPixel start;  // its first pixel in reading order: top row, leftmost
};

// Numbers the 8-connected parts of the mask from 1 into labels (0: unset)
// and measures them, in the order of their first pixels.
std::vector<CPart> LabelParts(const CMask& mask, std::vector<int>& labels);

// The outer boundary of a part. It runs clockwise on the screen from the
// part's start; the last pixel is a neighbour of the first.
std::vector<CPixel> TraceBoundary(const CMask& mask, const std::vector<int>& labels, const CPart& part);

}  // namespace pwmaker
