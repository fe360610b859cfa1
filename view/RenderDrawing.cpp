#include "view/RenderDrawing.h"

#include "model/PlayRules.h"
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

QImage RenderDrawing(CdotsDoc& doc, int zoom, RenderMode mode, int labelType)
{
    const CKeptPlayState kept(doc);
    // The create modes and a fresh game start without joins.
    for (const auto& dot : doc.m_dots) {
        dot->m_link = -1;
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
    state.currentDot = mode == RenderMode::completed ? kDrawingDone : kNoDot;
    state.extent = doc.m_pZoomedPicture ? ZoomedPictureSize(doc, zoom) : SIZE{100, 100};

    QImage image(std::max(state.extent.cx, 1), std::max(state.extent.cy, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CPainterDC dc(image);
        PaintDrawing(dc, doc, state);
    }
    return image;
}
