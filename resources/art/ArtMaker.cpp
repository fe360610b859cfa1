// Draws the game's artwork and writes it as PNG files into the folder given
// on the command line: the toolbar strip (bitmap 128, nine 30 x 30 images),
// the program and document icons (128, 129), the background tile (bitmap
// 135) and the two pencil cursors (3005, 3007), each but the tile also at
// twice the detail ("@2x") for doubled screens. The PNG files beside this
// source are its output; run it again after changing a drawing here.
#include "resources/ArtWriter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

const QColor kInk(20, 20, 40);
const QColor kPaper(255, 255, 250);
const QColor kYellow(255, 214, 40);
const QColor kRed(220, 40, 40);
const QColor kBlue(40, 90, 220);
const QColor kGreen(30, 150, 60);

void Dot(QPainter& p, QPointF c, double r, QColor color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, r, r);
}

// A sheet of paper with a dotted outline on it.
void Sheet(QPainter& p, QRectF r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(r);
    const QPointF a = r.topLeft() + QPointF(r.width() * 0.25, r.height() * 0.3);
    const QPointF b = r.topLeft() + QPointF(r.width() * 0.7, r.height() * 0.25);
    const QPointF c = r.topLeft() + QPointF(r.width() * 0.6, r.height() * 0.75);
    p.setPen(QPen(kBlue, 1.2, Qt::DashLine));
    p.drawLine(a, b);
    p.drawLine(b, c);
    for (QPointF q : {a, b, c}) {
        Dot(p, q, 1.8, kRed);
    }
}

void Magnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 18), QPointF(26, 26));
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 12), QPointF(16, 12));
    if (plus) {
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
    }
}

void Label(QPainter& p, const QString& text, QColor color)
{
    QFont font("Arial");
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(0, 9, 30, 21), Qt::AlignCenter, text);
    Dot(p, QPointF(8, 6), 2.5, kInk);
    Dot(p, QPointF(22, 6), 2.5, kInk);
}

using Painter = std::function<void(QPainter&)>;

const Painter kButtons[9] = {
    // Next Drawing: a drawing and an arrow to the next one.
    [](QPainter& p) {
        Sheet(p, QRectF(3.5, 3.5, 17, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(18, 12), QPointF(28, 18), QPointF(18, 24)}));
    },
    // Select Drawing: four small drawings to choose from.
    [](QPainter& p) {
        for (int i = 0; i < 4; ++i) {
            const int column = i % 2;
            const int row = i / 2;
            Sheet(p, QRectF(2.5 + column * 13, 2.5 + row * 13, 11, 11));
        }
    },
    // Clear: an eraser over a line.
    [](QPainter& p) {
        p.setPen(QPen(kBlue, 2));
        p.drawLine(QPointF(3, 25), QPointF(27, 25));
        p.save();
        p.translate(15, 14);
        p.rotate(-35);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(240, 120, 150));
        p.drawRect(QRectF(-10, -5, 14, 10));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4, -5, 7, 10));
        p.restore();
    },
    [](QPainter& p) { Label(p, "12", kBlue); },
    [](QPainter& p) { Label(p, "AB", kRed); },
    // Highlight next dot: a small dot, then a big one with a glow.
    [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(6, 22), QPointF(19, 11));
        Dot(p, QPointF(6, 22), 2.5, kInk);
        Dot(p, QPointF(20, 10), 8, kYellow);
        Dot(p, QPointF(20, 10), 4.5, kInk);
    },
    [](QPainter& p) { Magnifier(p, true); },
    [](QPainter& p) { Magnifier(p, false); },
    // Print: a printer with a sheet coming out.
    [](QPainter& p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRect(QRectF(8.5, 3.5, 13, 9));
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(3.5, 11.5, 23, 10), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(8.5, 18.5, 13, 8));
        Dot(p, QPointF(22, 14.5), 1.2, kGreen);
    },
};

// At scale 2 the same buttons are drawn on 540 x 60 pixels for a doubled
// screen.
QImage ToolbarStrip(int scale)
{
    QImage strip(270 * scale, 30 * scale, QImage::Format_RGB32);
    strip.fill(QColor(192, 192, 192));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    for (int i = 0; i < 9; ++i) {
        p.save();
        p.translate(i * 30, 0);
        kButtons[i](p);
        p.restore();
    }
    return strip;
}

// Icon 128: a pencil joining numbered dots. Icon 129: a drawing file. Both
// are drawn on 32 units at any size: 16, 32, and 64 for a doubled screen.
QImage Icon(int id, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    if (id == 129) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kPaper);
        p.drawPolygon(QPolygonF({QPointF(5, 2), QPointF(21, 2), QPointF(27, 8), QPointF(27, 30), QPointF(5, 30)}));
        p.drawPolyline(QPolygonF({QPointF(21, 2), QPointF(21, 8), QPointF(27, 8)}));
        p.setPen(QPen(kBlue, 2));
        p.drawPolyline(QPolygonF({QPointF(10, 24), QPointF(10, 14), QPointF(16, 9), QPointF(22, 14), QPointF(22, 24)}));
        for (QPointF q : {QPointF(10, 24), QPointF(10, 14), QPointF(16, 9), QPointF(22, 14), QPointF(22, 24)}) {
            Dot(p, q, 2.2, kRed);
        }
        return image;
    }
    p.setBrush(kYellow);
    p.setPen(QPen(kInk, 1.5));
    p.drawEllipse(QPointF(16, 16), 15, 15);
    p.setPen(QPen(kBlue, 2.2));
    p.drawPolyline(QPolygonF({QPointF(7, 22), QPointF(12, 9), QPointF(20, 12)}));
    for (QPointF q : {QPointF(7, 22), QPointF(12, 9), QPointF(20, 12), QPointF(25, 22)}) {
        Dot(p, q, 2.4, kRed);
    }
    // The pencil on its way to the last dot.
    p.save();
    p.translate(24, 21);
    p.rotate(-120);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kGreen);
    p.drawRect(QRectF(3, -2.5, 10, 5));
    p.setBrush(QColor(240, 200, 150));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(3, -2.5), QPointF(3, 2.5)}));
    p.restore();
    return image;
}

// Bitmap 135: an 8 x 8 checker of pale yellow and white with a tiny "p" in a
// soft gold. It lies behind the drawing over most of the screen, so it is
// quiet: little contrast, and nothing dark or round that a child could take
// for a dot.
QImage Tile()
{
    static const char* const kRows[8] = {
        "YYYYWWWW", "YPPYWWWW", "YPYPWWWW", "YPPYWWWW", "WPWWYYYY", "WWWWYYYY", "WWWWYYYY", "WWWWYYYY",
    };
    constexpr QRgb kPaleYellow = 0xFFFFF6CCU;
    constexpr QRgb kSoftGold = 0xFFF2E0A0U;
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const char c = kRows[y][x];
            tile.setPixel(x, y, c == 'P' ? kSoftGold : (c == 'Y' ? kPaleYellow : 0xFFFFFFFFU));
        }
    }
    return tile;
}

// Cursor 3005: a monochrome pencil pointing to the upper left, its tip at
// (4, 2). Cursor 3007 is its mirror image, tip at (14, 2): the pencil lies
// within the 19 columns 0..18, which the mirror maps onto each other. At
// scale 2 the same pencil is drawn on 64 x 64 pixels for a doubled screen.
QImage Pencil(bool mirrored, int scale = 1)
{
    const int side = 32 * scale;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(scale, scale);
        const QPolygonF body({QPointF(4, 2), QPointF(10, 8), QPointF(17, 27), QPointF(14, 29), QPointF(6, 10)});
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(body);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(7, 4), QPointF(5, 6)}));
        p.drawLine(QPointF(10, 8), QPointF(6, 10));
    }
    if (!mirrored) {
        return image;
    }
    // Column x goes to last - x, pixel for pixel.
    const int last = 19 * scale - 1;
    QImage mirror(side, side, QImage::Format_ARGB32);
    mirror.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x <= last; ++x) {
            mirror.setPixel(last - x, y, image.pixel(x, y));
        }
    }
    return mirror;
}

}  // namespace

int main(int argc, char** argv)
{
    return pwartmaker::WriteArt(argc, argv,
                                {
                                    {"bitmap128.png", [] { return ToolbarStrip(1); }},
                                    {"bitmap128@2x.png", [] { return ToolbarStrip(2); }},
                                    {"icon128.png", [] { return Icon(128, 32); }},
                                    {"icon128@2x.png", [] { return Icon(128, 64); }},
                                    {"icon128_16.png", [] { return Icon(128, 16); }},
                                    {"icon128_16@2x.png", [] { return Icon(128, 32); }},
                                    {"icon129.png", [] { return Icon(129, 32); }},
                                    {"icon129@2x.png", [] { return Icon(129, 64); }},
                                    {"icon129_16.png", [] { return Icon(129, 16); }},
                                    {"icon129_16@2x.png", [] { return Icon(129, 32); }},
                                    {"bitmap135.png", [] { return Tile(); }},
                                    {"cursor3005.png", [] { return Pencil(false); }},
                                    {"cursor3007.png", [] { return Pencil(true); }},
                                    {"cursor3005@2x.png", [] { return Pencil(false, 2); }},
                                    {"cursor3007@2x.png", [] { return Pencil(true, 2); }},
                                });
}
