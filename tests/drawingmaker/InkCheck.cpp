#include "tests/drawingmaker/InkCheck.h"

#include "platform/core/Archive.h"
#include "platform/gdi/MemoryDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
        if (next->m_number != 1) {
            dc.SelectObject(tansy::CPen(tansy::PS_SOLID, doc.m_lineWidth, 0));
            doc.GetDot(i)->DrawSegment(dc, next->GetScaledPos(100), 100, false);
        }
    }
    dc.SelectBitmap(nullptr);
    return lines;
}

// How far from its dot a label's ink can reach: the label locations lie
// within four radii and one label's size of the dot.
tansy::RECT Reach(const CDot& dot, int w, int h)
{
    const int reach = 4 * dot.m_radius + 200;
    return {std::max(0, dot.m_pos.x - reach), std::max(0, dot.m_pos.y - reach), std::min(w, dot.m_pos.x + reach),
            std::min(h, dot.m_pos.y + reach)};
}

void Clear(tansy::CBitmap& b, const tansy::RECT& area)
{
    for (int y = area.top; y < area.bottom; ++y) {
        std::fill(b.Scanline(y) + area.left, b.Scanline(y) + area.right, kWhite);
    }
}

// One dot drawn alone, with or without its label (at double size when
// highlighted, as the game shows the next dot), into out, which is white
// within the dot's reach.
void DrawDot(CdotsDoc& doc, CDot& dot, int labelType, bool highlighted, tansy::CBitmap& out)
{
    tansy::CMemoryDC dc;
    dc.SelectBitmap(&out);
    dc.SelectObject(doc.CreateLabelFont(100));
    dc.SetBkMode(tansy::TRANSPARENT);
    dot.Draw(dc, labelType, 100, highlighted);
    dc.SelectBitmap(nullptr);
}

}  // namespace

int LabelInkOnLinesAndDots(CdotsDoc& doc, int labelType)
{
    const int w = doc.m_pPicture->Width();
    const int h = doc.m_pPicture->Height();
    tansy::CBitmap obstacles = DrawLines(doc, w, h);
    // Every other dot at its highlighted size, one picture for all.
    tansy::CBitmap dots(w, h, kWhite);
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        DrawDot(doc, *doc.GetDot(i), kLabelNone, true, dots);
    }
    tansy::CBitmap withLabel(w, h, kWhite);
    tansy::CBitmap plainDot(w, h, kWhite);
    int overlap = 0;
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        CDot& dot = *doc.GetDot(i);
        const tansy::RECT area = Reach(dot, w, h);
        Clear(withLabel, area);
        Clear(plainDot, area);
        DrawDot(doc, dot, labelType, false, withLabel);
        DrawDot(doc, dot, kLabelNone, false, plainDot);
        // The label's own dot, highlighted, is no other dot.
        const int ownRing = 2 * dot.m_radius + 1;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (!Inked(withLabel, x, y) || Inked(plainDot, x, y)) {
                    continue;  // not the label's ink
                }
                const bool nearOwn = std::abs(x - dot.m_pos.x) <= ownRing && std::abs(y - dot.m_pos.y) <= ownRing;
                overlap += Inked(obstacles, x, y) || (Inked(dots, x, y) && !nearOwn) ? 1 : 0;
            }
        }
    }
    return overlap;
}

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
