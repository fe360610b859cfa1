// Draws the installer's artwork and writes it as PNG files into the folder
// given on the command line: the two company logos (bitmaps 520 and 521,
// 528 x 196, in the sixteen standard colours) and the installer's icon
// "install_ico" (32 x 32 and 16 x 16, and 64 x 64 for a doubled screen,
// "install_ico@2x.png"). Logo 520 is the empty state of the
// progress display, black outline letters on white; 521 the full state,
// the same letters filled with bright colours over dark shadows on cyan.
// The PNG files beside this source are its output.
#include "resources/ArtWriter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

constexpr int kLogoWidth = 528;
constexpr int kLogoHeight = 196;

// The standard sixteen colours used here.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kDarkGrey(128, 128, 128);
const std::vector<QColor> kBright = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0),
                                     QColor(255, 0, 255), QColor(0, 0, 255)};

// The outline of a word's capitals, each letter its own path, scaled so
// that the word fills the box.
std::vector<QPainterPath> Letters(const QString& word, const QRectF& box)
{
    QFont font("Liberation Serif");
    font.setBold(true);
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    QPainterPath whole;
    whole.addText(0, 0, font, word);
    const QRectF bounds = whole.boundingRect();
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform place;
    place.translate(box.center().x(), box.center().y());
    place.scale(scale, scale);
    place.translate(-bounds.center().x(), -bounds.center().y());

    std::vector<QPainterPath> letters;
    double x = 0;
    for (const QChar letter : word) {
        QPainterPath path;
        path.addText(x, 0, font, QString(letter));
        letters.push_back(place.map(path));
        x += metrics.horizontalAdvance(letter);
    }
    return letters;
}

std::vector<QPainterPath> CompanyName()
{
    std::vector<QPainterPath> letters = Letters("TANSY", QRectF(24, 10, kLogoWidth - 48, 100));
    const std::vector<QPainterPath> second = Letters("SOFTWARE", QRectF(40, 122, kLogoWidth - 80, 64));
    letters.insert(letters.end(), second.begin(), second.end());
    return letters;
}

QImage Logo(bool full)
{
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    image.fill(full ? kCyan : kWhite);
    QPainter p(&image);
    // No smoothing: the logos keep to the sixteen colours.
    p.setRenderHint(QPainter::Antialiasing, false);
    const std::vector<QPainterPath> letters = CompanyName();
    if (!full) {
        p.setPen(QPen(kBlack, 2));
        p.setBrush(Qt::NoBrush);
        for (const QPainterPath& letter : letters) {
            p.drawPath(letter);
        }
        return image;
    }
    p.setPen(Qt::NoPen);
    for (const QPainterPath& letter : letters) {
        p.setBrush(kNavy);
        p.drawPath(letter.translated(5, 5));
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        p.setBrush(kBright[i % kBright.size()]);
        p.setPen(QPen(kBlack, 2));
        p.drawPath(letters[i]);
    }
    return image;
}

// A floppy disk with a bright "T" on its label, drawn on 32 x 32 pixels, or
// on 64 x 64 at twice the detail; the 16 x 16 form is the 32 one reduced.
QImage Icon(int size)
{
    const int scale = size == 64 ? 2 : 1;
    QImage image(32 * scale, 32 * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(scale, scale);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kNavy);
    p.drawRect(2, 2, 27, 27);
    p.setBrush(kDarkGrey);
    p.drawRect(9, 2, 14, 9);
    p.setBrush(kWhite);
    p.drawRect(6, 15, 20, 14);
    QFont font("Liberation Serif");
    font.setBold(true);
    font.setPixelSize(14);
    QPainterPath t;
    t.addText(11, 28, font, "T");
    p.setBrush(QColor(255, 0, 0));
    p.drawPath(t);
    p.end();
    return size == 16 ? image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation) : image;
}

}  // namespace

int main(int argc, char** argv)
{
    return pwartmaker::WriteArt(argc, argv,
                                {
                                    {"logo520.png", [] { return Logo(false); }},
                                    {"logo521.png", [] { return Logo(true); }},
                                    {"install_ico.png", [] { return Icon(32); }},
                                    {"install_ico@2x.png", [] { return Icon(64); }},
                                    {"install_ico_16.png", [] { return Icon(16); }},
                                });
}
