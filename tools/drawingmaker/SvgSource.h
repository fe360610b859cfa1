#pragma once
// An SVG picture of ours as the source of a drawing. One path in it, the
// one with id="dots", marks the dots: the drawing maker takes its path data
// for the dots and draws the rest of the picture as the background.

#include <QByteArray>
#include <QRectF>

#include <string>

namespace pwmaker {

inline constexpr const char* kDotPathId = "dots";

struct CSvgSource {
    QByteArray background;  // the SVG without the dot path
    std::string pathData;   // the dot path's "d"
    QRectF viewBox;         // user units of the path data
    double width = 0;       // the picture's own size in pixels
    double height = 0;
};

// Splits the SVG. On failure returns false with a message for the user:
// not an SVG, no dot path or more than one, a dot path that is moved by a
// transform, no usable size.
bool ReadSvgSource(const QByteArray& svg, CSvgSource& out, std::string& error);

}  // namespace pwmaker
