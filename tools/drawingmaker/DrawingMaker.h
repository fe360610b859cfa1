#pragma once
// Makes a drawing from an SVG picture of ours: the picture without its dot
// path becomes the background, the dot path becomes the dots (see
// PathData.h and DotLayout.h), and the labels are placed off the lines.

#include "model/dotsDoc.h"
#include "tools/drawingmaker/DotLayout.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace pwmaker {

// The largest background we make: a child's drawing fits a screen.
inline constexpr int kMaxPictureSide = 4000;

struct CMakeOptions {
    int width = 0;  // of the picture in pixels; 0 keeps the SVG's own
    CDotStyle style;
    std::string prizeSound;  // empty: the game cheers with its "WIN" cue
    std::string fontFace = "Arial";
    int fontHeight = 20;  // large, bold numbers that a child can read
    int fontWeight = 700;
};

// Fills the document (dots, picture, label font, prize sound). Needs a
// QGuiApplication for rendering and measuring text.
bool BuildDrawing(const QByteArray& svg, const CMakeOptions& options, CdotsDoc& doc, std::string& error);

// The picture as a device bitmap for a drawing.
std::unique_ptr<tansy::CBitmap> BitmapFromImage(const QImage& image);

// Makes dots and picture the document's drawing: the label font and prize
// sound of the options, every label placed.
void FinishDrawing(std::vector<std::unique_ptr<CDot>> dots, std::unique_ptr<tansy::CBitmap> picture,
                   const CMakeOptions& options, CdotsDoc& doc);

// Writes the document as a drawing file, whole, through a temporary file.
bool SaveDrawing(CdotsDoc& doc, const std::string& outputPath, std::string& error);

// One line for each label of the drawing that could not be placed clear
// of the lines, dots and other labels ("dot 3 of chain 2").
std::vector<std::string> UnclearLabelNames(CdotsDoc& doc);

// Builds the drawing and writes it as a drawing file (whole, through a
// temporary file, so a failure leaves any old file as it was). The labels
// that could not be placed clearly are named in warnings when given.
bool MakeDrawingFile(const std::string& svgPath, const std::string& outputPath, const CMakeOptions& options,
                     std::string& error, std::vector<std::string>* warnings = nullptr);

}  // namespace pwmaker
