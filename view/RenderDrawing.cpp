#include "view/RenderDrawing.h"

#include "model/PlayRules.h"
#include "platform/gdi/MemoryDC.h"
#include "view/DrawingPainter.h"
#include "view/ZoomedPicture.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

using namespace tansy;

std::optional<RenderMode> ParseRenderMode(std::string_view name)
{
    if (name == "play") {
        return RenderMode::play;
    }
    if (name == "layout") {
        return RenderMode::layout;
    }
    if (name == "lines") {
        return RenderMode::lines;
    }
    if (name == "completed") {
        return RenderMode::completed;
    }
    return std::nullopt;
}

namespace {

int ModeFor(RenderMode mode)
{
    switch (mode) {
    case RenderMode::layout:
        return kModeDotLayout;
    case RenderMode::lines:
        return kModeConnectingLines;
    default:
        return kModePlaying;
    }
}

// The document's mode and play links for the time of one render, put back
// however the render ends.
class CKeptPlayState {
public:
    explicit CKeptPlayState(CdotsDoc& doc) : m_doc(doc), m_mode(doc.m_mode)
    {
        m_links.reserve(static_cast<std::size_t>(doc.GetDotCount()));
        for (const auto& dot : doc.m_dots) {
            m_links.push_back(dot->m_link);
        }
    }
    ~CKeptPlayState()
    {
        m_doc.m_mode = m_mode;
        for (std::size_t i = 0; i < m_links.size() && i < m_doc.m_dots.size(); ++i) {
            m_doc.m_dots[i]->m_link = m_links[i];
        }
    }
    CKeptPlayState(const CKeptPlayState&) = delete;
    CKeptPlayState& operator=(const CKeptPlayState&) = delete;

private:
    CdotsDoc& m_doc;
    int m_mode;
    std::vector<int> m_links;
};

}  // namespace

SIZE RenderedSize(const CdotsDoc& doc, int zoom)
{
    if (!doc.m_pPicture) {
        return SIZE{100, 100};
    }
    const SIZE zoomed = ZoomedPictureSize(doc, zoom);
    return SIZE{std::max(zoomed.cx, 1), std::max(zoomed.cy, 1)};
}

bool RenderedSizeFits(SIZE size)
{
    return size.cx > 0 && size.cy > 0 && std::int64_t{size.cx} * size.cy <= kMaxZoomedPixels;
}

namespace {

// The image that owns the bitmap it shows, so that the bitmap's pixels are
// handed on without a copy.
QImage AdoptBitmap(std::unique_ptr<CBitmap> bitmap)
{
    CBitmap* raw = bitmap.release();
    return QImage(
        reinterpret_cast<uchar*>(raw->Bits()), raw->Width(), raw->Height(), raw->BytesPerLine(), QImage::Format_RGB32,
        [](void* owned) { delete static_cast<CBitmap*>(owned); }, raw);
}

// The canvas to paint on: the zoomed picture itself when it is shown, else
// a white one of the size; none when the memory cannot be had.
std::unique_ptr<CBitmap> MakeCanvas(CdotsDoc& doc, SIZE size, bool showsPicture, bool& pictureOnCanvas)
{
    pictureOnCanvas = false;
    std::unique_ptr<CBitmap> zoomed = std::move(doc.m_pZoomedPicture);
    if (showsPicture && zoomed && zoomed->Width() == size.cx && zoomed->Height() == size.cy) {
        pictureOnCanvas = true;
        return zoomed;
    }
    // A picture that is not shown (or failed to render) is let go before
    // the canvas is made.
    zoomed.reset();
    try {
        return std::make_unique<CBitmap>(size.cx, size.cy, 0xFFFFFFFFU);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

QImage RenderDrawing(CdotsDoc& doc, int zoom, RenderMode mode, int labelType)
{
    const SIZE size = RenderedSize(doc, zoom);
    if (!RenderedSizeFits(size)) {
        return QImage();
    }
    const CKeptPlayState kept(doc);
    // The create modes and a fresh game start without joins.
    for (const auto& dot : doc.m_dots) {
        dot->m_link = -1;
    }
    doc.m_mode = ModeFor(mode);
    if (mode == RenderMode::completed) {
        JoinEveryChain(doc);
    }

    CPaintState state;
    state.zoom = zoom;
    state.labelType = labelType;
    state.showCompleted = mode == RenderMode::completed;
    state.currentDot = mode == RenderMode::completed ? kDrawingDone : kNoDot;
    const bool showsPicture = state.showCompleted || doc.m_mode != kModePlaying;
    if (showsPicture) {
        RenderZoomedPicture(doc, zoom);
    }
    state.extent = doc.m_pPicture ? ZoomedPictureSize(doc, zoom) : SIZE{100, 100};

    bool pictureOnCanvas = false;
    std::unique_ptr<CBitmap> canvas = MakeCanvas(doc, size, showsPicture, pictureOnCanvas);
    if (canvas) {
        CMemoryDC dc;
        dc.SelectBitmap(canvas.get());
        if (pictureOnCanvas) {
            // The picture is already where PaintDrawing would copy it.
            DrawDots(dc, doc, state);
        } else {
            PaintDrawing(dc, doc, state);
        }
        dc.SelectBitmap(nullptr);
    }
    return canvas ? AdoptBitmap(std::move(canvas)) : QImage();
}
