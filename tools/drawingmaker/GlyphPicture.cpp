/*
 * Turns one character into SVG text that holds a background, a shadow, the filled glyph and the
 * dot path. PlacedGlyph fits the font's outline into the picture, and that outline is used twice:
 * unchanged for fill and shadow, and through Contours, MergeCloseDots and SplitLongLines for the
 * dots. MakeGlyphSvg repeats the second route with a growing gap until the dots are few enough. A
 * segment stores only its end; it starts where the one before ended, or at the contour's start, so
 * the order of segments matters.
 */
#include "tools/drawingmaker/GlyphPicture.h"

#include "tools/drawingmaker/PathData.h"

#include <QFont>
#include <QFontInfo>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace pwmaker {
namespace {

double Distance(const CPointF& a, const CPointF& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The path's contours as sub-paths. Each contour of a glyph is closed; a
// chain cannot return to its first dot, so the segment that closes it is
// left out and the filled picture shows the small gap joined.
std::vector<CSubPath> Contours(const QPainterPath& path)
{
    std::vector<CSubPath> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const CPointF p{e.x, e.y};
        if (e.type == QPainterPath::MoveToElement) {
            contours.push_back(CSubPath{p, {}});
        } else if (contours.empty()) {
            continue;
        } else if (e.type == QPainterPath::LineToElement) {
            contours.back().segments.push_back(CPathSegment{false, {}, {}, p});
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            // QPainterPath stores a curve as three elements in a row: first control point, second
            // control point, end. The index then skips the two that were read here.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            contours.back().segments.push_back(CPathSegment{true, p, {c2.x, c2.y}, {end.x, end.y}});
            i += 2;
        }
    }
    for (CSubPath& c : contours) {
        // A square drawn as four lines back to its corner keeps three segments and so four dots.
        // The loop also removes further segments that end on the start.
        while (!c.segments.empty() && Distance(c.segments.back().end, c.start) < 1e-6) {
            c.segments.pop_back();
        }
    }
    return contours;
}

// Joins each segment that ends nearer than gap to the dot before it with
// the next one: the joined segment keeps the first one's start tangent and
// the second one's end tangent, which for short pieces draws the same line.
CSubPath MergeCloseDots(const CSubPath& contour, double gap)
{
    CSubPath out{contour.start, {}};
    // The last dot that was kept. Distances are measured from it, not from the previous small
    // piece, so a run of tiny segments adds up until it reaches the gap.
    CPointF last = contour.start;
    CPathSegment pending;
    bool hasPending = false;
    for (const CPathSegment& s : contour.segments) {
        if (!hasPending) {
            pending = s;
            if (!s.curved) {
                // A straight piece gets its own ends as control points, so that it still has
                // usable tangents if a curve is joined to it later.
                pending.ctrl1 = last;
            }
            hasPending = true;
        } else {
            pending.curved = pending.curved || s.curved;
            pending.ctrl2 = s.curved ? s.ctrl2 : s.end;
            pending.end = s.end;
        }
        if (!s.curved) {
            pending.ctrl2 = s.end;
        }
        // With a gap of 36, pieces ending 20, 30 and 50 along a line from the last dot become one
        // segment to 50. A segment still pending after the loop is dropped: it ends within the gap
        // of the last dot, and the chain stops there.
        if (Distance(pending.end, last) >= gap) {
            if (!pending.curved) {
                pending.ctrl1 = pending.ctrl2 = CPointF{};
            }
            out.segments.push_back(pending);
            last = pending.end;
            hasPending = false;
        }
    }
    // The last dot may not lie on the first one either.
    while (!out.segments.empty() && Distance(out.segments.back().end, out.start) < gap) {
        out.segments.pop_back();
    }
    return out;
}

CSubPath SplitLongLines(const CSubPath& contour, double maxStraight)
{
    CSubPath out{contour.start, {}};
    CPointF from = contour.start;
    for (const CPathSegment& s : contour.segments) {
        // Curves stay whole. A line of 400 with a limit of 170 gives 2.35, rounded up to 3 pieces,
        // so two dots are added at one and two thirds. The limit must be above zero.
        const int pieces = s.curved ? 1 : static_cast<int>(std::ceil(Distance(from, s.end) / maxStraight));
        for (int k = 1; k < pieces; ++k) {
            const double t = static_cast<double>(k) / pieces;
            out.segments.push_back(CPathSegment{false, {}, {}, {from.x + t * (s.end.x - from.x), from.y + t * (s.end.y - from.y)}});
        }
        out.segments.push_back(s);
        from = s.end;
    }
    return out;
}

std::size_t DotCount(const std::vector<CSubPath>& chains)
{
    std::size_t n = 0;
    for (const CSubPath& c : chains) {
        // The start of a chain is a dot too, but no segment ends there.
        n += c.segments.size() + 1;
    }
    return n;
}

QString Number(double v)
{
    // QString::number writes a point as the decimal sign in every locale, as SVG needs.
    return QString::number(std::round(v * 10) / 10, 'f', 1);
}

QString Point(const CPointF& p)
{
    return Number(p.x) + ' ' + Number(p.y);
}

QString DotPathData(const std::vector<CSubPath>& chains)
{
    QString d;
    for (const CSubPath& c : chains) {
        // Each chain opens with its own M and is not closed with Z, so the dot path keeps the gap
        // that Contours left.
        d += "M " + Point(c.start);
        for (const CPathSegment& s : c.segments) {
            d += s.curved ? " C " + Point(s.ctrl1) + ' ' + Point(s.ctrl2) + ' ' + Point(s.end) : " L " + Point(s.end);
        }
        d += ' ';
    }
    return d.trimmed();
}

// The glyph in picture pixels, centred, about seven eighths of the height.
QPainterPath PlacedGlyph(QChar character, const CGlyphOptions& options)
{
    QFont font(options.family);
    font.setPixelSize(options.height);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QString(character));
    const QRectF box = path.boundingRect();
    // A character without ink, such as a space, gives an empty path here, which MakeGlyphSvg later
    // reports as having no outline.
    if (box.isEmpty()) {
        return {};
    }
    // The smaller scale keeps both limits: in a picture of 1200 x 640 the glyph is at most 550.4
    // high and 960 wide. The font's pixel size therefore does not decide the final size.
    const double scale = std::min(options.height * 0.86 / box.height(), options.width * 0.8 / box.width());
    QTransform t;
    // The last call acts on the points first: the glyph's centre goes to the origin, is scaled
    // there, then moves to the middle of the picture. In another order the offset would be scaled
    // as well.
    t.translate(options.width / 2.0, options.height / 2.0);
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(path);
}

}  // namespace

bool MakeGlyphSvg(QChar character, const CGlyphOptions& options, QByteArray& svg, std::string& error)
{
    QFont font(options.family);
    // Qt silently replaces a missing family with another font; QFontInfo tells which one is really
    // used.
    if (QFontInfo(font).family().compare(options.family, Qt::CaseInsensitive) != 0) {
        error = "the font " + options.family.toStdString() + " is not installed";
        return false;
    }
    const QPainterPath glyph = PlacedGlyph(character, options);
    std::vector<CSubPath> chains;
    // From 36 the gap grows to 45, then 56.25 and so on. Each round starts again from the full
    // outline, so the distortion of one merge is not carried into the next. If no gap brings the
    // count down to maxDots, the last try is kept.
    for (double gap = options.minDotGap; gap < options.height; gap *= 1.25) {
        chains.clear();
        for (const CSubPath& c : Contours(glyph)) {
            CSubPath merged = SplitLongLines(MergeCloseDots(c, gap), options.maxStraight);
            // A contour that shrank to its start dot has no line to draw and gives no chain,
            // though the filled picture still shows it.
            if (!merged.segments.empty()) {
                chains.push_back(merged);
            }
        }
        if (DotCount(chains) <= static_cast<std::size_t>(options.maxDots)) {
            break;
        }
    }
    if (chains.empty()) {
        error = std::string("the font has no outline for '") + QString(character).toStdString() + "'";
        return false;
    }
    QString fillPath;
    for (int i = 0; i < glyph.elementCount(); ++i) {
        const QPainterPath::Element e = glyph.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            // Each new contour first closes the one before it; the last is closed after the loop.
            fillPath += (i ? " Z M " : "M ") + Point({e.x, e.y});
        } else if (e.type == QPainterPath::LineToElement) {
            fillPath += " L " + Point({e.x, e.y});
        } else if (e.type == QPainterPath::CurveToElement) {
            fillPath += " C " + Point({e.x, e.y});
        } else {
            // The remaining two points of a curve simply follow its C, giving "C x1 y1 x2 y2 x3
            // y3".
            fillPath += ' ' + Point({e.x, e.y});
        }
    }
    fillPath += " Z";
    const QString w = QString::number(options.width);
    const QString h = QString::number(options.height);
    // SVG paints in document order, so the shadow, shifted by 10 and 12, must come before the
    // letter that covers most of it.
    const QString text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- The character '" + QString(character).toHtmlEscaped() + "' of " + options.family.toHtmlEscaped() +
        ", made by pwktool glyph. The path with id=\"dots\" gives the dots (one chain per contour); the rest is the "
        "hidden picture. -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
        ' ' + h + "\">\n"
        "  <rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#fff8e1\"/>\n"
        "  <path transform=\"translate(10 12)\" d=\"" + fillPath + "\" fill=\"#000\" fill-opacity=\"0.12\" "
        "fill-rule=\"nonzero\"/>\n"
        "  <path d=\"" + fillPath + "\" fill=\"" + options.fill + "\" fill-rule=\"nonzero\" stroke=\"#5d4037\" "
        "stroke-width=\"6\" stroke-linejoin=\"round\"/>\n"
        "  <path id=\"dots\" d=\"" + DotPathData(chains) + "\" fill=\"none\" stroke=\"#000\"/>\n"
        "</svg>\n";
    svg = text.toUtf8();
    return true;
}

}  // namespace pwmaker
