// Painting speed: a full repaint of a 1920 x 1080 view of a drawing with
// 1000 dots and curved segments (goal: at most 0.25 x the time QPainter takes
// for the same figures, measured in the same run), and the zoom render of
// a 4000 x 3000 picture to 25 % (goal: within 2 x of a plain copy of the
// source pixels, which every reduction has to read) and to 200 % (goal: no
// slower than QImage::scaled with fast transformation), each beside its
// reference measured in the same run.
#include "bench/support/RatioReporter.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/GdiConvert.h"
#include "platform/gdi/Stretch.h"
#include "platform/gdi/WindowSurface.h"
#include "view/DrawingBackground.h"
#include "view/DrawingPainter.h"
#include "view/ZoomedPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace tansy;

namespace {

// A picture with some structure, so that the stretch works on real values.
std::unique_ptr<CBitmap> Picture(int width, int height)
{
    auto picture = std::make_unique<CBitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = picture->Scanline(y);
        for (int x = 0; x < width; ++x) {
            row[x] = 0xFF000000U | static_cast<std::uint32_t>((x ^ y) & 0xFF) << 16 |
                     static_cast<std::uint32_t>(x & 0xFF) << 8 | static_cast<std::uint32_t>(y & 0xFF);
        }
    }
    return picture;
}

// 1000 dots in chains of 20 over a 1900 x 1060 area, every segment curved.
void FillDrawing(CdotsDoc& doc)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(10, 1900);
    std::uniform_int_distribution<int> y(10, 1060);
    POINT previous{x(random), y(random)};
    for (int i = 0; i < 1000; ++i) {
        POINT pos{std::clamp(previous.x + x(random) % 120 - 60, 10, 1900),
                  std::clamp(previous.y + y(random) % 120 - 60, 10, 1060)};
        auto dot = std::make_unique<CDot>();
        dot->Init(static_cast<std::uint16_t>(i % 20 + 1), 3, DotColors[static_cast<std::size_t>(i % 16)].color, pos);
        doc.m_dots.push_back(std::move(dot));
        previous = pos;
    }
    for (int i = 0; i + 1 < 1000; ++i) {
        doc.GetDot(i)->ToggleCurve(doc.GetDot(i + 1)->m_pos, SIZE{1920, 1080});
    }
}

// The window's full repaint as the view does it: erase, then the picture
// and every segment, dot and label.
void BM_FullRepaint1920x1080(benchmark::State& state)
{
    CdotsDoc doc;
    FillDrawing(doc);
    doc.m_pPicture = Picture(1920, 1080);
    doc.m_mode = state.range(0) == 0 ? kModeConnectingLines : kModePlaying;
    RenderZoomedPicture(doc, 100);
    CPaintState paint;
    paint.extent = SIZE{1920, 1080};
    CWindowSurface surface;
    surface.Resize(1920, 1080);
    surface.SetEraseHandler([](CDC& dc) {
        EraseBackground(dc, RECT{0, 0, 1920, 1080}, true, RECT{0, 0, 1920, 1080});
        return true;
    });
    surface.SetPaintHandler([&](CDC& dc) { PaintDrawing(dc, doc, paint); });
    for (auto _ : state) {
        surface.InvalidateRect(nullptr, true);
        surface.UpdateWindow();
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
    state.SetLabel(state.range(0) == 0 ? "connecting lines: picture, 999 curves, dots, labels"
                                       : "play: fill, dots, labels");
}
BENCHMARK(BM_FullRepaint1920x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference for the repaint: QPainter drawing the same figures into an
// image of the same size: the picture, every segment as an antialiased
// cubic path with the pen the view uses, every dot as an antialiased
// ellipse and every label as prepared static text in the same font, where
// the view puts them.
void BM_QPainterRepaint1920x1080(benchmark::State& state)
{
    CdotsDoc doc;
    FillDrawing(doc);
    const auto picture = Picture(1920, 1080);
    const QImage source(reinterpret_cast<const uchar*>(picture->Bits()), 1920, 1080, qsizetype{1920} * 4, QImage::Format_RGB32);
    QImage image(1920, 1080, QImage::Format_RGB32);
    const CFont labelFont = doc.CreateLabelFont(100);
    const QFont font = MakeQFont(labelFont.m_logFont);
    std::map<std::string, QStaticText> labels;
    struct Label {
        QPointF at;
        const QStaticText* text;
    };
    std::vector<Label> placed;
    {
        // Where the view puts each label, found once by drawing it.
        CWindowSurface surface;
        surface.Resize(1920, 1080);
        surface.SetPaintHandler([&](CDC& dc) {
            dc.SelectObject(labelFont);
            for (int i = 0; i < doc.GetDotCount(); ++i) {
                CDot* dot = doc.GetDot(i);
                std::string text;
                dot->GetLabel(kLabelNumbers, text);
                POINT origin;
                dot->GetLabelOrigin(origin, dc, 100, dc.GetTextExtent(text));
                auto [it, added] = labels.try_emplace(text, QString::fromStdString(text));
                if (added) {
                    it->second.prepare(QTransform(), font);
                }
                placed.push_back({QPointF(origin.x, origin.y), &it->second});
            }
        });
        surface.InvalidateRect(nullptr, true);
        surface.UpdateWindow();
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i + 1 < doc.GetDotCount(); ++i) {
            const CDot& dot = *doc.GetDot(i);
            const CDot& next = *doc.GetDot(i + 1);
            QPainterPath path(QPointF(dot.m_pos.x, dot.m_pos.y));
            path.cubicTo(QPointF(dot.m_ctrl1.x, dot.m_ctrl1.y), QPointF(dot.m_ctrl2.x, dot.m_ctrl2.y),
                         QPointF(next.m_pos.x, next.m_pos.y));
            painter.setPen(QPen(QColor::fromRgb(ColorToPixel(dot.m_color)), doc.m_lineWidth, Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < doc.GetDotCount(); ++i) {
            const CDot& dot = *doc.GetDot(i);
            painter.setBrush(QColor::fromRgb(ColorToPixel(dot.m_color)));
            painter.drawEllipse(QPointF(dot.m_pos.x, dot.m_pos.y), dot.m_radius, dot.m_radius);
        }
        painter.setFont(font);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            painter.setPen(QColor::fromRgb(ColorToPixel(doc.GetDot(static_cast<int>(i))->m_color)));
            painter.drawStaticText(placed[i].at, *placed[i].text);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("the same picture, curves, dots and labels");
}
BENCHMARK(BM_QPainterRepaint1920x1080)->Unit(benchmark::kMillisecond);

// The reference for the reduction: copying the 48 MB of source pixels.
void BM_CopySourcePixels4000x3000(benchmark::State& state)
{
    const auto picture = Picture(4000, 3000);
    CBitmap copy(4000, 3000);
    for (auto _ : state) {
        std::memcpy(copy.Bits(), picture->Bits(), static_cast<std::size_t>(4000) * 3000 * 4);
        benchmark::DoNotOptimize(copy.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopySourcePixels4000x3000)->Unit(benchmark::kMillisecond);

// The stretch alone into a bitmap that exists, at 25 % and 200 %.
void BM_StretchBlackOnWhite(benchmark::State& state)
{
    const auto picture = Picture(4000, 3000);
    const int zoom = static_cast<int>(state.range(0));
    CBitmap zoomed(4000 * zoom / 100, 3000 * zoom / 100);
    for (auto _ : state) {
        StretchBlackOnWhite(*picture, RECT{0, 0, 4000, 3000}, zoomed, RECT{0, 0, zoomed.Width(), zoomed.Height()});
        benchmark::DoNotOptimize(zoomed.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchBlackOnWhite)->Arg(25)->Arg(200)->Unit(benchmark::kMillisecond);

// The whole zoom render as SetZoom does it, with the new bitmap made each time.
void BM_RenderZoomedPicture(benchmark::State& state)
{
    CdotsDoc doc;
    doc.m_pPicture = Picture(4000, 3000);
    const int zoom = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RenderZoomedPicture(doc, zoom);
        benchmark::DoNotOptimize(doc.m_pZoomedPicture->Bits());
    }
}
BENCHMARK(BM_RenderZoomedPicture)->Arg(25)->Arg(200)->Unit(benchmark::kMillisecond);

// Qt's own scaling of the same pixels, fast transformation (nearest).
void BM_QImageScaledFast(benchmark::State& state)
{
    const auto picture = Picture(4000, 3000);
    const QImage source(reinterpret_cast<const uchar*>(picture->Bits()), 4000, 3000, qsizetype{4000} * 4, QImage::Format_RGB32);
    const int zoom = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QImage scaled =
            source.scaled(4000 * zoom / 100, 3000 * zoom / 100, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(BM_QImageScaledFast)->Arg(25)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is shown.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    pwbench::CRatioReporter reporter(pwbench::CRatioReporter::Time::real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatiosHeading();
    reporter.PrintRatio("repaint, connecting lines / QPainter (goal <= 0.25)", "BM_FullRepaint1920x1080/0",
                        "BM_QPainterRepaint1920x1080");
    reporter.PrintRatio("zoom 25 %, render / plain copy of the source (goal <= 2)", "BM_RenderZoomedPicture/25",
                        "BM_CopySourcePixels4000x3000");
    reporter.PrintRatio("zoom 200 %, render / QImage::scaled fast (goal <= 1)", "BM_RenderZoomedPicture/200",
                        "BM_QImageScaledFast/200");
    benchmark::Shutdown();
    return 0;
}
