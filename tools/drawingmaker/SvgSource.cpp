/*
 * Splits an SVG in one pass of a stream reader: tokens go on to a writer that fills the
 * background, except the element that marks the dots, whose path data is taken out instead. The
 * first start element is checked and measured as the root. A stack with one entry per open element
 * carries transforms down to the dot path. Syntax errors and a missing dot path show up after the
 * loop, so on failure out may be partly filled.
 */
#include "tools/drawingmaker/SvgSource.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace pwmaker {
namespace {

// A length of the root element in pixels: a plain number or one in "px".
// Other units (%, cm...) say nothing about pixels and count as absent.
double PixelLength(QStringView text)
{
    QString value = text.trimmed().toString();
    if (value.endsWith(QLatin1String("px"))) {
        value.chop(2);
    }
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok && v > 0 ? v : 0;
}

// Takes four numbers parted by spaces or commas, so "0 0 200 100" and "0,0,200,100" give the same
// rectangle. Anything else, or a size that is not positive, gives an empty one, which ReadRoot
// takes as absent.
QRectF ParseViewBox(QStringView text)
{
    const QStringList parts = text.toString().split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (parts.size() != 4) {
        return {};
    }
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toDouble(&ok);
        if (!ok) {
            return {};
        }
    }
    return v[2] > 0 && v[3] > 0 ? QRectF(v[0], v[1], v[2], v[3]) : QRectF();
}

bool ReadRoot(const QXmlStreamReader& in, CSvgSource& out, std::string& error)
{
    if (in.name() != QLatin1String("svg")) {
        error = "the file is not an SVG picture";
        return false;
    }
    const QXmlStreamAttributes a = in.attributes();
    out.width = PixelLength(a.value(QLatin1String("width")));
    out.height = PixelLength(a.value(QLatin1String("height")));
    out.viewBox = ParseViewBox(a.value(QLatin1String("viewBox")));
    // Without a viewBox one user unit is one pixel, which needs both lengths.
    if (out.viewBox.isEmpty() && out.width > 0 && out.height > 0) {
        out.viewBox = QRectF(0, 0, out.width, out.height);
    }
    if (out.viewBox.isEmpty()) {
        error = "the SVG has neither a viewBox nor a width and height in pixels";
        return false;
    }
    if (out.width <= 0) {
        out.width = out.viewBox.width();
    }
    // The height attribute gives way to the viewBox's proportions: width 300 with a viewBox of 200
    // x 100 makes the height 150. The division needs the check for an empty viewBox above.
    out.height = out.width * out.viewBox.height() / out.viewBox.width();
    return true;
}

}  // namespace

bool ReadSvgSource(const QByteArray& svg, CSvgSource& out, std::string& error)
{
    out = CSvgSource{};
    QXmlStreamReader in(svg);
    QBuffer background(&out.background);
    background.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&background);
    // One entry per open element: whether it or an ancestor moves its content.
    std::vector<bool> transformed;
    bool found = false;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement()) {
            // An empty stack means that no element is open yet, so this one is the root.
            if (transformed.empty() && !ReadRoot(in, out, error)) {
                return false;
            }
            // An attribute on any ancestor counts, through the entry of the parent, and so does
            // one that changes nothing: its value is not looked at.
            const bool moved = (!transformed.empty() && transformed.back()) ||
                               in.attributes().hasAttribute(QLatin1String("transform"));
            if (in.attributes().value(QLatin1String("id")) == QLatin1String(kDotPathId)) {
                if (found) {
                    error = "the SVG has more than one element with id=\"dots\"";
                    return false;
                }
                if (in.name() != QLatin1String("path")) {
                    error = "the element with id=\"dots\" must be a path";
                    return false;
                }
                if (moved) {
                    error = "the dot path must not be moved by a transform (on it or on a group around it)";
                    return false;
                }
                // A path without "d" leaves the data empty and still counts as found.
                out.pathData = in.attributes().value(QLatin1String("d")).toString().toStdString();
                found = true;
                // This reads up to the path's own end tag, so the path must not be pushed: no end
                // tag would arrive below to pop it.
                in.skipCurrentElement();  // left out of the background
                continue;
            }
            transformed.push_back(moved);
        } else if (in.isEndElement() && !transformed.empty()) {
            transformed.pop_back();
        }
        writer.writeCurrentToken(in);
    }
    // The reader also reports its end after an error, so this comes first, or a broken file would
    // be blamed for a missing dot path.
    if (in.hasError()) {
        error = "the SVG is not well-formed XML: " + in.errorString().toStdString() + " (line " +
                std::to_string(in.lineNumber()) + ")";
        return false;
    }
    if (out.viewBox.isEmpty()) {
        error = "the file is not an SVG picture";  // no element at all
        return false;
    }
    if (!found) {
        error = "the SVG has no path with id=\"dots\" to take the dots from";
        return false;
    }
    return true;
}

}  // namespace pwmaker
