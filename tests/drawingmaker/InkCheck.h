#pragma once
// Looking at a drawing the way the game draws it: where its lines and its
// labels put ink. Independent of how the maker chose the label places.

#include "model/dotsDoc.h"

#include <memory>
#include <string>

namespace makertest {

// Pixels where a label (of the label type, at 100 %) lies on a connecting
// line or on another dot; 0 for a drawing whose labels leave them all clear.
int LabelInkOnLinesAndDots(CdotsDoc& doc, int labelType);

// Reads a drawing file; null (with a test failure) when it cannot be read.
std::unique_ptr<CdotsDoc> LoadDrawing(const std::string& path);

// The number of chains (dots numbered 1).
int ChainCount(const CdotsDoc& doc);

}  // namespace makertest
