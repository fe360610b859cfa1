// pwktool auto on a 1200 x 640 picture of three shapes, one with a hole and
// one with a window, every outline traced (goal: under 1 s),
// beside the reference of encoding the same picture as a PNG file, which a
// person making a drawing waits for when they save their picture.
#include "tools/drawingmaker/AutoDots.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

namespace {

QImage Picture()
{
    QImage image(1200, 640, QImage::Format_RGB32);
    image.fill(0xFFCDEEFFU);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(0, 520, 1200, 120, QColor(0x9A, 0xD9, 0x6B));
    painter.setPen(QPen(Qt::black, 5));
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    QPainterPath ring;
    ring.addEllipse(QPointF(300, 300), 200, 180);
    ring.addEllipse(QPointF(300, 300), 90, 80);
    painter.drawPath(ring);
    painter.setBrush(QColor(0xFF, 0xD2, 0x3F));
    painter.drawRoundedRect(620, 120, 300, 330, 40, 40);
    painter.setBrush(QColor(0xBF, 0xE9, 0xFF));
    painter.drawRect(690, 200, 160, 120);
    painter.setBrush(QColor(0x3D, 0x8B, 0xFD));
    painter.drawPolygon(QPolygonF({QPointF(960, 500), QPointF(1080, 150), QPointF(1180, 500)}));
    return image;
}

// The worst we know for the inner outlines: thirty nested frames of six
// colours, each an inner area as wide as the picture.
QImage NestedFrames()
{
    QImage image(1200, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const std::array<QRgb, 6> colours = {0xFFE53935, 0xFFFDD835, 0xFF43A047, 0xFF1E88E5, 0xFF8E24AA, 0xFFFB8C00};
    painter.fillRect(10, 10, 1180, 620, QColor(0x33, 0x33, 0x33));
    for (int k = 0; k < 30; ++k) {
        painter.fillRect(20 + k * 10, 20 + k * 10, 1160 - k * 20, 600 - k * 20, QColor(colours[static_cast<std::size_t>(k) % colours.size()]));
    }
    return image;
}

void RunAutoDots(benchmark::State& state, const QImage& picture)
{
    pwmaker::CAutoOptions options;
    options.dots = 40;
    for (auto _ : state) {
        CdotsDoc doc;
        std::string error;
        if (!pwmaker::AutoDrawing(picture, options, doc, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(doc.GetDotCount());
    }
}

void BM_AutoDots(benchmark::State& state)
{
    RunAutoDots(state, Picture());
}
BENCHMARK(BM_AutoDots)->Unit(benchmark::kMillisecond);

void BM_AutoDotsNestedFrames(benchmark::State& state)
{
    RunAutoDots(state, NestedFrames());
}
BENCHMARK(BM_AutoDotsNestedFrames)->Unit(benchmark::kMillisecond);

void BM_ReferenceSavePng(benchmark::State& state)
{
    const QImage picture = Picture();
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        benchmark::DoNotOptimize(png.size());
    }
}
BENCHMARK(BM_ReferenceSavePng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
