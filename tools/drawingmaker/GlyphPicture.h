#pragma once
// A letter or digit of a font as the picture of a drawing: the glyph filled
// in a bright colour is the prize, and its outline is the dot path, one
// chain per contour (the outer edge, and each hole), its curves kept.

#include <QByteArray>
#include <QString>

#include <string>

namespace pwmaker {

struct CGlyphOptions {
    QString family = QStringLiteral("Liberation Sans");
    int width = 1200;  // of the picture, in pixels
    int height = 640;
    // Dots nearer than this merge: a glyph's outline has tiny corner
    // segments that a child could not hit one by one.
    double minDotGap = 36;
    int maxDots = 70;
    // Long straight edges get dots along them, so that a child's hand
    // never has to cross half the screen between two dots.
    double maxStraight = 170;
    QString fill = QStringLiteral("#ff7043");
};

// Writes the SVG picture (with its dot path) of the character. False with
// a message when the font has no such glyph or its outline gives no chain.
bool MakeGlyphSvg(QChar character, const CGlyphOptions& options, QByteArray& svg, std::string& error);

}  // namespace pwmaker
