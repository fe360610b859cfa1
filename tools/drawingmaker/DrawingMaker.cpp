/*
 * Turns the bytes of an SVG into a filled CdotsDoc and writes that to disk. BuildDrawing does the
 * steps that can fail first (source, path data, picture size, dot layout, background) and hands
 * the results to FinishDrawing last, so a false return leaves the document as it was.
 * MakeDrawingFile chains reading, building, the optional label check and saving, and the error
 * text gains a prefix on its way up. Placing and checking labels both measure text at scale 100
 * with the document's own label font, so the font must be set before either.
 */
#include "tools/drawingmaker/DrawingMaker.h"

#include "applogic/AppSettings.h"
#include "platform/gdi/MemoryDC.h"
#include "tools/drawingmaker/LabelPlacer.h"
#include "tools/drawingmaker/PathData.h"
#include "tools/drawingmaker/SvgSource.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstring>

namespace pwmaker {
namespace {

std::unique_ptr<tansy::CBitmap> RenderBackground(const QByteArray& svg, int width, int height, std::string& error)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        error = "the SVG picture cannot be drawn";
        return nullptr;
    }
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels and the SVG need not paint all of them, so white
    // shows wherever it draws nothing.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    return BitmapFromImage(image);
}

void SetLabelFont(const CMakeOptions& options, LabelFont& font)
{
    font = LabelFont{};
    // strncpy is not allowed to write the last byte, so the end of an over-long name comes from
    // the reset above. Without the reset, an older font name could run on.
    std::strncpy(font.faceName, options.fontFace.c_str(), sizeof font.faceName - 1);
    font.height = options.fontHeight;
    font.weight = options.fontWeight;
}

}  // namespace

bool BuildDrawing(const QByteArray& svg, const CMakeOptions& options, CdotsDoc& doc, std::string& error)
{
    CSvgSource source;
    std::vector<CSubPath> subPaths;
    if (!ReadSvgSource(svg, source, error)) {
        return false;
    }
    if (!ParsePathData(source.pathData, subPaths, error)) {
        error = "the dot path: " + error;
        return false;
    }
    const double width = options.width > 0 ? options.width : std::round(source.width);
    // The height follows the shape of the view box, not the SVG's own height: a view box of 1200 x
    // 640 at width 600 gives 320.
    const double height = std::round(width * source.viewBox.height() / source.viewBox.width());
    if (!(width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide)) {
        error = "the picture would be " + std::to_string(static_cast<long long>(width)) + " x " +
                std::to_string(static_cast<long long>(height)) + " pixels; it must be 1 to " +
                std::to_string(kMaxPictureSide) + " on each side";
        return false;
    }
    // The limits were tested on the doubles, so both casts get whole numbers from 1 to
    // kMaxPictureSide.
    const tansy::SIZE size{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
    CPathMapping mapping;
    // The offsets move the view box corner to pixel 0: with x = 100 and scale 0.5, offsetX is -50.
    // The two scales can differ slightly because the height was rounded: a 3 x 2 box at width 100
    // becomes 67 high, so 33.3 across and 33.5 down.
    mapping.scaleX = width / source.viewBox.width();
    mapping.scaleY = height / source.viewBox.height();
    mapping.offsetX = -source.viewBox.x() * mapping.scaleX;
    mapping.offsetY = -source.viewBox.y() * mapping.scaleY;
    std::vector<std::unique_ptr<CDot>> dots;
    if (!LayOutDots(subPaths, mapping, size, options.style, dots, error)) {
        return false;
    }
    auto picture = RenderBackground(source.background, size.cx, size.cy, error);
    if (!picture) {
        return false;
    }
    FinishDrawing(std::move(dots), std::move(picture), options, doc);
    return true;
}

std::unique_ptr<tansy::CBitmap> BitmapFromImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto picture = std::make_unique<tansy::CBitmap>(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        // Both sides are addressed by row number, so padding at the end of a row does not matter.
        // The length relies on the four bytes a pixel that the conversion above ensures.
        std::memcpy(picture->Scanline(y), rgb.constScanLine(y), static_cast<std::size_t>(rgb.width()) * 4);
    }
    return picture;
}

void FinishDrawing(std::vector<std::unique_ptr<CDot>> dots, std::unique_ptr<tansy::CBitmap> picture,
                   const CMakeOptions& options, CdotsDoc& doc)
{
    // The picture must not be null. Its size is read here because the pointer is moved into the
    // document below.
    const tansy::SIZE size{picture->Width(), picture->Height()};
    doc.DeleteContents();
    SetLabelFont(options, doc.m_labelFont);
    {
        // The one-pixel bitmap only gives the device context something to work on while text is
        // measured. It is declared before the context and so outlives it.
        tansy::CBitmap scratch(1, 1);
        tansy::CMemoryDC dc;
        dc.SelectBitmap(&scratch);
        dc.SelectObject(doc.CreateLabelFont(100));
        PlaceLabels(dots, dc, size, doc.m_lineWidth);
        dc.SelectBitmap(nullptr);
    }
    // The dots move in only now, because PlaceLabels writes the chosen location into each of them.
    doc.m_dots = std::move(dots);
    doc.m_pPicture = std::move(picture);
    doc.m_prizeSound = options.prizeSound;
}

bool SaveDrawing(CdotsDoc& doc, const std::string& outputPath, std::string& error)
{
    // A drawing is always written in the drawing form, whatever its name says.
    CAppSettings asDrawing;
    asDrawing.m_openKind = kOpenDrawing;
    bool saved = false;
    {
        // The scoped object lives just for the save. Its settings are declared outside the block,
        // so they outlive it.
        const CScopedAppSettings installed(asDrawing);
        saved = doc.OnSaveDocument(outputPath);
    }
    if (!saved) {
        error = "cannot write " + outputPath + ": " + doc.GetLastError();
        return false;
    }
    return true;
}

std::vector<std::string> UnclearLabelNames(CdotsDoc& doc)
{
    if (!doc.m_pPicture) {
        return {};
    }
    // The same measuring set-up as in FinishDrawing: another font or scale would judge rectangles
    // that were not the ones placed.
    tansy::CBitmap scratch(1, 1);
    tansy::CMemoryDC dc;
    dc.SelectBitmap(&scratch);
    dc.SelectObject(doc.CreateLabelFont(100));
    const tansy::SIZE size{doc.m_pPicture->Width(), doc.m_pPicture->Height()};
    std::vector<std::string> names;
    for (const std::size_t i : UnclearLabels(doc.m_dots, dc, size, doc.m_lineWidth)) {
        // Dots lie in one flat list and each chain starts again at number 1, so counting the ones
        // up to i gives the chain. With numbers 1 2 3 1 2, index 4 is "dot 2 of chain 2".
        int chain = 0;
        for (std::size_t j = 0; j <= i; ++j) {
            chain += doc.m_dots[j]->m_number == 1 ? 1 : 0;
        }
        names.push_back("dot " + std::to_string(doc.m_dots[i]->m_number) + " of chain " + std::to_string(chain));
    }
    dc.SelectBitmap(nullptr);
    return names;
}

bool MakeDrawingFile(const std::string& svgPath, const std::string& outputPath, const CMakeOptions& options,
                     std::string& error, std::vector<std::string>* warnings)
{
    QFile file(QString::fromStdString(svgPath));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + svgPath + ": " + file.errorString().toStdString();
        return false;
    }
    CdotsDoc doc;
    if (!BuildDrawing(file.readAll(), options, doc, error)) {
        error = svgPath + ": " + error;
        return false;
    }
    // Unclear labels do not stop the saving. The vector is replaced, not added to, and stays
    // untouched when an earlier step fails.
    if (warnings) {
        *warnings = UnclearLabelNames(doc);
    }
    return SaveDrawing(doc, outputPath, error);
}

}  // namespace pwmaker
