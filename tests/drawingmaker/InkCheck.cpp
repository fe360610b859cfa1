/*
 * Checks finished drawings by looking at their pixels. The lines and the dots are drawn separately
 * on white bitmaps the size of the picture, and a label's ink is what appears when a dot is drawn
 * with its label but not without it. Ink that also falls on a line or on another dot is counted,
 * so 0 means that the labels are clear. The document must have its picture, since the size comes
 * from there. Two smaller helpers load a drawing from disk and count its chains.
 */
#include "tests/drawingmaker/InkCheck.h"

#include "platform/core/Archive.h"
#include "platform/gdi/MemoryDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace makertest {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFU;

bool Inked(const tansy::CBitmap& b, int x, int y)
{
    return b.Pixel(x, y) != kWhite;
}

// The segments as the game draws them, with the document's line width.
tansy::CBitmap DrawLines(CdotsDoc& doc, int w, int h)
{
    tansy::CBitmap lines(w, h, kWhite);
    tansy::CMemoryDC dc;
    dc.SelectBitmap(&lines);
    for (int i = 0; i + 1 < doc.GetDotCount(); ++i) {
        CDot* next = doc.GetDot(i + 1);
        // A dot numbered 1 starts a new chain, so no line leads to it from the dot before.
        if (next->m_number != 1) {
            dc.SelectObject(tansy::CPen(tansy::PS_SOLID, doc.m_lineWidth, 0));
            doc.GetDot(i)->DrawSegment(dc, next->GetScaledPos(100), 100, false);
        }
    }
    // The DC points at the local bitmap, so it lets go before the bitmap is returned.
    dc.SelectBitmap(nullptr);
    return lines;
}

// One dot drawn alone, with or without its label (at double size when
// highlighted, as the game shows the next dot).
tansy::CBitmap DrawDot(CdotsDoc& doc, CDot& dot, int labelType, bool highlighted, int w, int h)
{
    tansy::CBitmap out(w, h, kWhite);
    tansy::CMemoryDC dc;
    dc.SelectBitmap(&out);
    dc.SelectObject(doc.CreateLabelFont(100));
    // The gaps between the letter strokes stay untouched, so only the strokes count as label ink.
    dc.SetBkMode(tansy::TRANSPARENT);
    dot.Draw(dc, labelType, 100, highlighted);
    dc.SelectBitmap(nullptr);
    return out;
}

}  // namespace

int LabelInkOnLinesAndDots(CdotsDoc& doc, int labelType)
{
    const int w = doc.m_pPicture->Width();
    const int h = doc.m_pPicture->Height();
    tansy::CBitmap obstacles = DrawLines(doc, w, h);
    std::vector<tansy::CBitmap> dots;
    dots.reserve(static_cast<std::size_t>(doc.GetDotCount()));
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        // Obstacle dots are drawn highlighted, so labels must clear them at their largest.
        dots.push_back(DrawDot(doc, *doc.GetDot(i), kLabelNone, true, w, h));
    }
    int overlap = 0;
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        const tansy::CBitmap withLabel = DrawDot(doc, *doc.GetDot(i), labelType, false, w, h);
        const tansy::CBitmap plainDot = DrawDot(doc, *doc.GetDot(i), kLabelNone, false, w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!Inked(withLabel, x, y) || Inked(plainDot, x, y)) {
                    continue;  // not the label's ink
                }
                bool onOther = Inked(obstacles, x, y);
                for (int j = 0; j < doc.GetDotCount() && !onOther; ++j) {
                    // A label may touch its own enlarged dot, but not its own chain's line.
                    onOther = j != i && Inked(dots[static_cast<std::size_t>(j)], x, y);
                }
                overlap += onOther ? 1 : 0;
            }
        }
    }
    return overlap;
}

// Failure is recorded in the running test and gives null, so callers check the pointer before use.
std::unique_ptr<CdotsDoc> LoadDrawing(const std::string& path)
{
    auto doc = std::make_unique<CdotsDoc>();
    try {
        tansy::CDiskFile file(path, tansy::CDiskFile::modeRead);
        tansy::CArchive ar(&file, tansy::CArchive::load);
        doc->Serialize(ar);
    } catch (...) {
        ADD_FAILURE() << "cannot read the drawing " << path;
        return nullptr;
    }
    return doc;
}

int ChainCount(const CdotsDoc& doc)
{
    int chains = 0;
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        chains += doc.GetDot(i)->m_number == 1 ? 1 : 0;
    }
    return chains;
}

}  // namespace makertest
