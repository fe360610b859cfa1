/*
 * Draws a pair of pictures for each drawing, as it is played and as it is completed, into one grid
 * image and writes that as a PNG. The options are parsed first and guarantee at least one drawing,
 * on which the grid's arithmetic relies. Drawings are opened one after another while the sheet is
 * painted. The first that fails ends the run before the output file is touched.
 */
#include "tools/pwktool/ContactSheet.h"

#include "platform/core/AtomicFile.h"
#include "tools/pwktool/ToolDocument.h"
#include "view/RenderDrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One picture of a pair: wide enough that the labels can still be read.
constexpr int kThumbWidth = 360;
// Used once around the sheet, between the two pictures of a pair and between rows, and twice
// between pairs, so that the pairs stand apart.
constexpr int kGap = 12;
constexpr int kCaption = 26;

struct SheetOptions {
    std::string output;
    int columns = 3;
    std::vector<std::string> drawings;
};

// The first plain argument is the output and the later ones are drawings; the columns option may
// stand anywhere among them. A value that is not a number becomes 0 in atoi and is refused by the
// range check.
bool ParseSheetOptions(int argc, char** argv, SheetOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--columns" && i + 1 < argc) {
            options.columns = std::atoi(argv[++i]);
            if (options.columns < 1 || options.columns > 10) {
                return false;
            }
        } else if (options.output.empty()) {
            options.output = arg;
        } else {
            options.drawings.push_back(arg);
        }
    }
    return !options.output.empty() && !options.drawings.empty();
}

// Every picture is forced to the same size, so a drawing of other proportions is stretched rather
// than breaking the grid.
QImage Thumbnail(CdotsDoc& doc, RenderMode mode, int height)
{
    return RenderDrawing(doc, 100, mode).scaled(kThumbWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The folder is cut off first, so that a dot in its name does not count: "a.b/cat.v2.pwk" gives
// "cat.v2".
std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Every drawing's pair, laid out in rows of columns pairs.
bool DrawSheet(const SheetOptions& options, QImage& sheet)
{
    // Multiplied before it is divided, since 640 / 1200 alone is 0 in whole numbers; the result is
    // 192.
    const int thumbHeight = kThumbWidth * 640 / 1200;
    const int cellWidth = 2 * kThumbWidth + kGap;
    const int cellHeight = thumbHeight + kCaption;
    const int count = static_cast<int>(options.drawings.size());
    // Fewer drawings than columns make a narrower sheet, without empty cells.
    const int columns = std::min(options.columns, count);
    // Rounded up: 7 drawings in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    sheet = QImage(kGap + columns * (cellWidth + 2 * kGap), kGap + rows * (cellHeight + kGap), QImage::Format_RGB32);
    sheet.fill(0xFFF4F1EA);
    QPainter painter(&sheet);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 11, QFont::Bold));
    for (int i = 0; i < count; ++i) {
        CdotsDoc doc;
        std::string error;
        if (!OpenDrawing(doc, options.drawings[static_cast<std::size_t>(i)], error)) {
            ReportFailure(options.drawings[static_cast<std::size_t>(i)], error);
            return false;
        }
        // With 3 columns, i = 4 is the second pair of the second row, at x = 12 + 756 = 768 and y
        // = 12 + 230 = 242.
        const int x = kGap + (i % columns) * (cellWidth + 2 * kGap);
        const int y = kGap + (i / columns) * (cellHeight + kGap);
        painter.drawImage(x, y, Thumbnail(doc, RenderMode::play, thumbHeight));
        painter.drawImage(x + kThumbWidth + kGap, y, Thumbnail(doc, RenderMode::completed, thumbHeight));
        painter.setPen(QColor(0x9E, 0x9E, 0x9E));
        // The pen adds a pixel to the right and bottom of a rectangle, so one less keeps the frame
        // on the picture's own edge.
        painter.drawRect(x, y, kThumbWidth - 1, thumbHeight - 1);
        painter.setPen(QColor(0x33, 0x33, 0x33));
        const std::string caption =
            BaseName(options.drawings[static_cast<std::size_t>(i)]) + "  -  " + std::to_string(doc.GetDotCount()) + " dots";
        painter.drawText(QRect(x, y + thumbHeight, cellWidth, kCaption), Qt::AlignCenter, QString::fromStdString(caption));
    }
    return true;
}

}  // namespace

int RunContactSheet(int argc, char** argv)
{
    SheetOptions options;
    if (!ParseSheetOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: pwktool render --sheet OUT.png [--columns N] DRAWING...\n");
        return 2;
    }
    QImage sheet;
    if (!DrawSheet(options, sheet)) {
        return 1;
    }
    // Encoded in memory first, so that a failed encoding leaves an existing output file as it was.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !sheet.save(&buffer, "PNG", 9) ||
        !tansy::WriteFileAtomically(options.output,
                                    std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
        std::fprintf(stderr, "pwktool render: cannot write %s\n", options.output.c_str());
        return 1;
    }
    return 0;
}
