#include "tools/drawingmaker/AutoDots.h"

#include "tools/drawingmaker/DotLayout.h"
#include "tools/drawingmaker/ShapeOutlines.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace pwmaker {
namespace {

// How different from the background a pixel must be to belong to a shape
// (the largest difference of its three channels).
constexpr int kForegroundDifference = 48;
// Shapes smaller than this share of the picture are specks, not outlines.
constexpr double kMinShapeShare = 0.002;
// Dots along an outline keep at least this many pixels apart.
constexpr double kMinDotStep = 16;
// A corner turns the outline by more than this (radians) within kCornerReach pixels.
constexpr double kCornerAngle = 0.9;
constexpr int kCornerReach = 6;
// Lines up to twice this wide are left out of the outlines.
constexpr int kThinLine = 3;
// A segment is drawn straight when the outline strays no further from it.
constexpr double kStraightTolerance = 1.5;

// The background's colours: those that cover a good share of the picture's
// edge (a sky above and a ground below are both background).
std::vector<QRgb> BackgroundColours(const QImage& image)
{
    std::map<QRgb, int> votes;
    int total = 0;
    const auto vote = [&](int x, int y) {
        ++votes[image.pixel(x, y) & 0xF0F0F0U];
        ++total;
    };
    for (int x = 0; x < image.width(); ++x) {
        vote(x, 0);
        vote(x, image.height() - 1);
    }
    for (int y = 0; y < image.height(); ++y) {
        vote(0, y);
        vote(image.width() - 1, y);
    }
    std::vector<QRgb> colours;
    for (const auto& [colour, count] : votes) {
        if (count * 5 >= total) {
            colours.push_back(colour | 0x080808U);  // the middle of its bin
        }
    }
    if (colours.empty()) {
        colours.push_back(image.pixel(0, 0));
    }
    return colours;
}

bool Differs(QRgb a, QRgb b, int by)
{
    return std::abs(qRed(a) - qRed(b)) > by || std::abs(qGreen(a) - qGreen(b)) > by || std::abs(qBlue(a) - qBlue(b)) > by;
}

double Angle(const CPixel& a, const CPixel& b)
{
    return std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x));
}

// How sharply the outline turns at each of its pixels.
std::vector<double> Turning(const std::vector<CPixel>& outline)
{
    const std::size_t n = outline.size();
    std::vector<double> turn(n, 0);
    const std::size_t k = static_cast<std::size_t>(kCornerReach);
    if (n < 4 * k) {
        return turn;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double in = Angle(outline[(i + n - k) % n], outline[i]);
        const double out = Angle(outline[i], outline[(i + k) % n]);
        turn[i] = std::fabs(std::remainder(out - in, 2 * M_PI));
    }
    return turn;
}

// The corner's own pixel near i: the one furthest from the chord that cuts
// the corner off, which is the tip of a sharp point.
std::size_t SharpestPixel(const std::vector<CPixel>& outline, std::size_t i)
{
    const std::size_t n = outline.size();
    const std::size_t k = static_cast<std::size_t>(kCornerReach);
    const CPixel a = outline[(i + n - k) % n];
    const CPixel b = outline[(i + k) % n];
    std::size_t best = i;
    double furthest = -1;
    for (std::size_t d = 0; d <= 2 * k; ++d) {
        const std::size_t j = (i + n - k + d) % n;
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double away = std::fabs((outline[j].x - a.x) * dy - (outline[j].y - a.y) * dx);
        if (away > furthest) {
            furthest = away;
            best = j;
        }
    }
    return best;
}

// The indices of the dots on an outline: its corners (the sharpest, when
// there are more than count), and the rest spread along it.
std::vector<std::size_t> DotIndices(const std::vector<CPixel>& outline, std::size_t count)
{
    const std::size_t n = outline.size();
    const std::vector<double> turn = Turning(outline);
    std::vector<std::size_t> corners;
    for (std::size_t i = 0; i < n; ++i) {
        bool peak = turn[i] > kCornerAngle;
        // Only the sharpest pixel of a corner is its dot.
        for (std::size_t d = 1; d <= static_cast<std::size_t>(kCornerReach) && peak; ++d) {
            const std::size_t before = (i + n - d) % n;
            const std::size_t after = (i + d) % n;
            peak = turn[before] <= turn[i] && turn[after] < turn[i];
        }
        if (peak) {
            corners.push_back(SharpestPixel(outline, i));
        }
    }
    if (corners.size() > count) {
        std::stable_sort(corners.begin(), corners.end(), [&](std::size_t a, std::size_t b) { return turn[a] > turn[b]; });
        corners.resize(count);
    }
    std::vector<std::size_t> fixed = corners.empty() ? std::vector<std::size_t>{0} : corners;
    std::sort(fixed.begin(), fixed.end());
    // The other dots share the gaps between the corners by their length,
    // evenly spaced within each.
    const std::size_t extra = count - fixed.size();
    std::vector<std::size_t> gaps(fixed.size());
    for (std::size_t d = 0; d < fixed.size(); ++d) {
        gaps[d] = (d + 1 < fixed.size() ? fixed[d + 1] : fixed[0] + n) - fixed[d];
    }
    std::vector<std::size_t> shares(fixed.size());
    std::vector<std::pair<double, std::size_t>> remainders;
    std::size_t given = 0;
    for (std::size_t d = 0; d < fixed.size(); ++d) {
        const double exact = static_cast<double>(extra) * static_cast<double>(gaps[d]) / static_cast<double>(n);
        shares[d] = static_cast<std::size_t>(exact);
        given += shares[d];
        remainders.push_back({exact - static_cast<double>(shares[d]), d});
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (std::size_t r = 0; given < extra && r < remainders.size(); ++r, ++given) {
        ++shares[remainders[r].second];
    }
    std::vector<std::size_t> dots;
    for (std::size_t d = 0; d < fixed.size(); ++d) {
        dots.push_back(fixed[d]);
        for (std::size_t k = 1; k <= shares[d]; ++k) {
            dots.push_back((fixed[d] + gaps[d] * k / (shares[d] + 1)) % n);
        }
    }
    std::sort(dots.begin(), dots.end());
    // A corner beside a spread dot would be two dots a child cannot tell
    // apart: the spread dot goes, or of two spread dots the later one.
    std::vector<std::size_t> kept;
    const auto near = [&](std::size_t a, std::size_t b) {
        return std::hypot(outline[a].x - outline[b].x, outline[a].y - outline[b].y) < kMinDotStep;
    };
    const auto isCorner = [&](std::size_t d) { return std::binary_search(fixed.begin(), fixed.end(), d); };
    for (const std::size_t d : dots) {
        if (!kept.empty() && near(kept.back(), d)) {
            if (isCorner(d) && !isCorner(kept.back())) {
                kept.back() = d;
            }
        } else if (kept.empty() || !near(kept.front(), d) || isCorner(d)) {
            kept.push_back(d);
        }
    }
    if (kept.size() > 1 && near(kept.back(), kept.front())) {
        kept.pop_back();
    }
    dots = kept;
    return dots;
}

CPointF At(const CPixel& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

double DistanceToLine(CPointF p, CPointF a, CPointF b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-9) {
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// The cubic curve nearest (least squares, chord-length parameters) to the
// outline's pixels between two dots, or a straight segment where that is
// as near.
CPathSegment FitSegment(const std::vector<CPointF>& run)
{
    const CPointF a = run.front();
    const CPointF b = run.back();
    CPathSegment straight{false, {}, {}, b};
    double straightError = 0;
    for (const CPointF& p : run) {
        straightError = std::max(straightError, DistanceToLine(p, a, b));
    }
    if (straightError <= kStraightTolerance || run.size() < 5) {
        return straight;
    }
    std::vector<double> t(run.size(), 0);
    for (std::size_t i = 1; i < run.size(); ++i) {
        t[i] = t[i - 1] + std::hypot(run[i].x - run[i - 1].x, run[i].y - run[i - 1].y);
    }
    for (double& v : t) {
        v /= t.back();
    }
    double c11 = 0, c12 = 0, c22 = 0;
    CPointF r1, r2;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double s = 1 - t[i];
        const double b0 = s * s * s, b1 = 3 * s * s * t[i], b2 = 3 * s * t[i] * t[i], b3 = t[i] * t[i] * t[i];
        c11 += b1 * b1;
        c12 += b1 * b2;
        c22 += b2 * b2;
        const CPointF rest{run[i].x - b0 * a.x - b3 * b.x, run[i].y - b0 * a.y - b3 * b.y};
        r1 = {r1.x + b1 * rest.x, r1.y + b1 * rest.y};
        r2 = {r2.x + b2 * rest.x, r2.y + b2 * rest.y};
    }
    const double det = c11 * c22 - c12 * c12;
    if (std::fabs(det) < 1e-12) {
        return straight;
    }
    CPathSegment curve{true, {(r1.x * c22 - r2.x * c12) / det, (r1.y * c22 - r2.y * c12) / det},
                       {(r2.x * c11 - r1.x * c12) / det, (r2.y * c11 - r1.y * c12) / det}, b};
    double curveError = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double s = 1 - t[i];
        const double b0 = s * s * s, b1 = 3 * s * s * t[i], b2 = 3 * s * t[i] * t[i], b3 = t[i] * t[i] * t[i];
        const double x = b0 * a.x + b1 * curve.ctrl1.x + b2 * curve.ctrl2.x + b3 * b.x;
        const double y = b0 * a.y + b1 * curve.ctrl1.y + b2 * curve.ctrl2.y + b3 * b.y;
        curveError = std::max(curveError, std::hypot(x - run[i].x, y - run[i].y));
    }
    // A curve only where it follows the outline clearly better.
    return curveError < 0.6 * straightError ? curve : straight;
}

// One chain along the outline: its dots in the outline's order, from the
// dot after the widest gap, which stays open. A dot as near as kMinDotStep
// to a dot of an earlier chain (two shapes side by side) is left out, and
// so is a chain with fewer than three dots left; taken gains its dots.
std::optional<CSubPath> ChainAlong(const std::vector<CPixel>& outline, std::size_t count, std::vector<CPixel>& taken)
{
    const std::size_t n = outline.size();
    std::vector<std::size_t> dots = DotIndices(outline, count);
    std::erase_if(dots, [&](std::size_t d) {
        return std::any_of(taken.begin(), taken.end(), [&](const CPixel& t) {
            return std::hypot(outline[d].x - t.x, outline[d].y - t.y) < kMinDotStep;
        });
    });
    if (dots.size() < 3) {
        return std::nullopt;
    }
    for (const std::size_t d : dots) {
        taken.push_back(outline[d]);
    }
    std::size_t first = 0;
    std::size_t widestGap = 0;
    for (std::size_t d = 0; d < dots.size(); ++d) {
        const std::size_t next = d + 1 < dots.size() ? dots[d + 1] : dots[0] + n;
        if (next - dots[d] > widestGap) {
            widestGap = next - dots[d];
            first = (d + 1) % dots.size();
        }
    }
    CSubPath chain{At(outline[dots[first]]), {}};
    for (std::size_t k = 1; k < dots.size(); ++k) {
        const std::size_t from = dots[(first + k - 1) % dots.size()];
        std::size_t to = dots[(first + k) % dots.size()];
        if (to < from) {
            to += n;
        }
        std::vector<CPointF> run;
        for (std::size_t i = from; i <= to; ++i) {
            run.push_back(At(outline[i % n]));
        }
        chain.segments.push_back(FitSegment(run));
    }
    return chain;
}

// The dots for each outline, by its share of the whole length, at least
// three a chain and never closer than kMinDotStep along it; outlines too
// short for three dots are left out.
std::vector<std::size_t> ShareDots(const std::vector<COutline>& outlines, int total)
{
    double length = 0;
    for (const auto& o : outlines) {
        length += static_cast<double>(o.pixels.size());
    }
    std::vector<std::size_t> counts;
    for (const auto& o : outlines) {
        const double share = std::round(total * static_cast<double>(o.pixels.size()) / length);
        const double most = std::floor(static_cast<double>(o.pixels.size()) / kMinDotStep);
        counts.push_back(static_cast<std::size_t>(std::max(0.0, std::min(share, most))));
        if (counts.back() < 3) {
            counts.back() = 0;
        }
    }
    return counts;
}

CColourPixels Colours(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    CColourPixels colours{image.width(), image.height(), {}};
    colours.rgb.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            colours.rgb.push_back(row[x] & 0xFFFFFFU);
        }
    }
    return colours;
}

}  // namespace

CMask ForegroundMask(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const std::vector<QRgb> background = BackgroundColours(image);
    CMask mask(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            bool shape = true;
            for (const QRgb back : background) {
                shape = shape && Differs(row[x], back, kForegroundDifference);
            }
            mask.on[mask.Index(x, y)] = shape ? 1 : 0;
        }
    }
    return mask;
}

bool LoadPicture(const std::string& path, QImage& picture, std::string& error)
{
    const QString name = QString::fromStdString(path);
    QImage read;
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(name);
        const QSize size = renderer.defaultSize();
        if (!renderer.isValid() || size.isEmpty() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
            error = "the SVG picture cannot be drawn at a size of 1 to " + std::to_string(kMaxPictureSide) + " pixels a side";
            return false;
        }
        read = QImage(size, QImage::Format_ARGB32);
        read.fill(Qt::transparent);
        QPainter painter(&read);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    } else {
        QImageReader reader(name);
        const QSize size = reader.size();
        if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
            error = "the picture is larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
            return false;
        }
        if (!reader.read(&read)) {
            error = "cannot read the picture: " + reader.errorString().toStdString();
            return false;
        }
    }
    // Transparent parts are the background: white, as the drawing shows them.
    picture = QImage(read.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, read);
    return true;
}

bool AutoDrawing(const QImage& picture, const CAutoOptions& options, CdotsDoc& doc, std::string& error)
{
    if (picture.isNull() || picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide) {
        error = "the picture must be 1 to " + std::to_string(kMaxPictureSide) + " pixels on each side";
        return false;
    }
    // Opening the mask drops the thin lines (a cat's whiskers, a kite's
    // string) that an outline would go out and back along.
    const CMask shapes = Opened(ForegroundMask(picture), kThinLine);
    CTraceRules rules;
    rules.minArea = static_cast<std::size_t>(kMinShapeShare * picture.width() * picture.height()) + 1;
    rules.maxOutlines = options.maxChains;
    rules.thinLine = kThinLine;
    rules.colourDifference = kForegroundDifference;
    const std::vector<COutline> outlines = TraceShapeOutlines(shapes, Colours(picture), rules);
    const std::vector<std::size_t> counts = ShareDots(outlines, options.dots);
    std::vector<CSubPath> chains;
    std::vector<CPixel> taken;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        if (counts[i] < 3) {
            continue;
        }
        if (auto chain = ChainAlong(outlines[i].pixels, counts[i], taken)) {
            chains.push_back(std::move(*chain));
        }
    }
    if (chains.empty()) {
        error = "the picture has no shape that stands out from its background to put dots around";
        return false;
    }
    std::vector<std::unique_ptr<CDot>> dots;
    if (!LayOutDots(chains, CPathMapping{}, {picture.width(), picture.height()}, options.make.style, dots, error)) {
        return false;
    }
    FinishDrawing(std::move(dots), BitmapFromImage(picture), options.make, doc);
    return true;
}

}  // namespace pwmaker
