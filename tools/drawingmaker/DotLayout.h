#pragma once
// The dots of a drawing from the sub-paths of its dot path: one chain per
// sub-path, numbered from 1, a dot where each segment ends, curves with the
// path's own control points, all in picture pixels, each chain in its colour.

#include "model/Dot.h"
#include "tools/drawingmaker/PathData.h"

#include <memory>
#include <string>
#include <vector>

namespace pwmaker {

struct CDotStyle {
    std::uint16_t radius = 4;
    tansy::COLORREF color = 0;
};

// How path coordinates become picture pixels: p * scale + offset.
struct CPathMapping {
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;
};

// Two dots closer than this (picture pixels) would be hard to tell apart
// for a small hand, and at the same place the later one could never be hit.
inline constexpr int kMinDotSpacing = 8;

// A drawing of ours is for a child: far fewer dots than a file could hold.
// The bound also keeps the label placement, which compares every label
// with every line, quick.
inline constexpr std::size_t kMaxDrawingDots = 2000;

// The colour of a chain's dots and lines: the first chain has the chosen
// colour, every later one its own, so that a child tells apart two dots
// with the same number.
tansy::COLORREF ChainColor(std::size_t chain, tansy::COLORREF first);

// Fills dots; false with a message naming the chain and dot when a dot lies
// outside the picture or too close to another, or when there are more
// than kMaxDrawingDots.
bool LayOutDots(const std::vector<CSubPath>& subPaths, const CPathMapping& mapping, tansy::SIZE picture,
                const CDotStyle& style, std::vector<std::unique_ptr<CDot>>& dots, std::string& error);

}  // namespace pwmaker
