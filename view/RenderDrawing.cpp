#include "view/RenderDrawing.h"

#include "platform/gdi/PainterDC.h"
#include "view/DrawingPainter.h"
#include "view/ZoomedPicture.h"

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

// Show Completed's joins: every dot to the next one of its chain.
void JoinEveryChain(CdotsDoc& doc)
{
    for (int i = 0; i + 1 < doc.GetDotCount(); ++i) {
        if (doc.GetDot(i + 1)->m_number > 1) {
            doc.GetDot(i)->m_link = i + 1;
        }
    }
}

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

}  // namespace

QImage RenderDrawing(CdotsDoc& doc, int zoom, RenderMode mode, int labelType)
{
    const int savedMode = doc.m_mode;
    std::vector<int> savedLinks;
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        savedLinks.push_back(doc.GetDot(i)->m_link);
        // The create modes and a fresh game start without joins.
        doc.GetDot(i)->m_link = -1;
    }
    doc.m_mode = ModeFor(mode);
    if (mode == RenderMode::completed) {
        JoinEveryChain(doc);
    }

    RenderZoomedPicture(doc, zoom);
    CPaintState state;
    state.zoom = zoom;
    state.labelType = labelType;
    state.showCompleted = mode == RenderMode::completed;
    state.currentDot = mode == RenderMode::completed ? -2 : -1;
    state.extent = doc.m_pZoomedPicture ? ZoomedPictureSize(doc, zoom) : SIZE{100, 100};

    QImage image(std::max(state.extent.cx, 1), std::max(state.extent.cy, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CPainterDC dc(image);
        PaintDrawing(dc, doc, state);
    }

    doc.m_mode = savedMode;
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        doc.GetDot(i)->m_link = savedLinks[static_cast<std::size_t>(i)];
    }
    return image;
}
