/*
 * Reads a drawing file into a temporary document and turns its dots into points of the preview
 * square, using one zoom and an offset for centring.
 */
#include "selector/DrawingPreview.h"

#include "model/dotsDoc.h"
#include "picture/PicturePalette.h"
#include "platform/core/MulDiv.h"

using tansy::MulDiv;
using tansy::POINT;

PreviewFit FitPreview(int width, int height)
{
    PreviewFit fit;
    if (width <= 0 || height <= 0) {
        return fit;
    }
    const int sx = MulDiv(128, 100, width);
    const int sy = MulDiv(128, 100, height);
    if (sy <= sx) {
        fit.zoom = sy;
        // Centres the narrower side: the difference is scaled by zoom / 100 and halved, hence the
        // 200. For 480 x 640, sy is 20 and sx larger, so xOffset is 160 * 20 / 200 = 16.
        fit.xOffset = MulDiv(height - width, fit.zoom, 200);
    } else {
        fit.zoom = sx;
        fit.yOffset = MulDiv(width - height, fit.zoom, 200);
    }
    return fit;
}

std::vector<POINT> PreviewPixels(CdotsDoc& doc)
{
    std::vector<POINT> pixels;
    if (!doc.m_pPicture) {
        return pixels;
    }
    const PreviewFit fit = FitPreview(doc.m_pPicture->Width(), doc.m_pPicture->Height());
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        const POINT at = doc.GetDot(i)->GetScaledPos(fit.zoom);
        const POINT pixel{at.x + fit.xOffset, at.y + fit.yOffset};
        if (pixel.x >= 0 && pixel.x < 128 && pixel.y >= 0 && pixel.y < 128) {
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

DrawingPreviewResult ReadDrawingPreview(const std::string& path)
{
    DrawingPreviewResult result;
    const tansy::HPALETTE shared = g_picturePalette.GetSafeHandle();
    {
        // The inner block ends the document's life before the saved palette handle is attached
        // again, so nothing its destructor does can come after that.
        CdotsDoc doc;
        if (doc.OnOpenDocument(path)) {
            result.pixels = PreviewPixels(doc);
        } else {
            result.error = doc.GetLastError().empty() ? "Failed to open document." : doc.GetLastError();
        }
        doc.DeleteContents();
    }
    g_picturePalette.Attach(shared);
    return result;
}
