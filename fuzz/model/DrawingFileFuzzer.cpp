// Reads arbitrary bytes as a drawing file, in each of the three forms.
// Every input must either load or be refused with an archive exception.
// What loads is then painted as the view paints it: in each mode, at the
// smallest, plain and largest zoom, onto a small memory bitmap, and its
// dots are measured as the play and create handlers measure them. The
// values of a file reach the device this way, where overflow would hide.

#include "applogic/AppSettings.h"
#include "model/dotsDoc.h"
#include "platform/core/MulDiv.h"
#include "platform/gdi/MemoryDC.h"
#include "view/DrawingPainter.h"
#include "view/ZoomedPicture.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Pictures are rendered at a zoom only while small: the fuzzer looks for
// faults in the geometry, not for memory to fill.
constexpr long long kMaxFuzzPixels = 256 * 256;

void MeasureDots(CdotsDoc& doc, tansy::CDC& dc, int zoom)
{
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        CDot& dot = *doc.GetDot(i);
        const CDot* next = doc.GetDot(i + 1);
        const tansy::POINT nextPos = next != nullptr ? doc.GetDot(i + 1)->GetScaledPos(zoom) : dot.GetScaledPos(zoom);
        tansy::RECT box;
        dot.GetBoundingRect(dc, kLabelNumbers, zoom, box);
        dot.GetSegmentRect(nextPos, zoom, box);
        int labelHit = 0;
        dot.HitDistance(tansy::POINT{3, 3}, zoom, labelHit);
        dot.HitHandle(tansy::POINT{3, 3}, zoom, nextPos);
    }
}

void PaintEveryWay(CdotsDoc& doc)
{
    for (int i = 0; i + 1 < doc.GetDotCount(); ++i) {
        doc.GetDot(i)->m_link = doc.GetDot(i + 1)->m_number > 1 ? i + 1 : -1;
    }
    for (int zoom : {25, 100, 400}) {
        const tansy::SIZE size = ZoomedPictureSize(doc, zoom);
        if (static_cast<long long>(size.cx) * size.cy <= kMaxFuzzPixels) {
            RenderZoomedPicture(doc, zoom);
        } else {
            doc.m_pZoomedPicture.reset();
        }
        for (int mode : {kModePlaying, kModeDotLayout, kModeConnectingLines}) {
            doc.m_mode = mode;
            CPaintState state;
            state.zoom = zoom;
            state.labelType = zoom == 100 ? kLabelLetters : kLabelNumbers;
            state.highlightNext = true;
            state.showCompleted = zoom != 100;
            state.currentDot = 0;
            state.rubberEnd = tansy::POINT{5, 7};
            state.extent = doc.m_pZoomedPicture ? size : tansy::SIZE{100, 100};
            tansy::CBitmap target(24, 24, 0xFFFFFFFFU);
            tansy::CMemoryDC dc;
            dc.SelectBitmap(&target);
            PaintDrawing(dc, doc, state);
            MeasureDots(doc, dc, zoom);
            dc.SelectBitmap(nullptr);
        }
    }
}

}  // namespace

// Font look-ups for the face names a file asks for fill fontconfig's caches,
// which keep their memory until the process ends; they are not our leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Text is measured and drawn with real fonts, which need a GUI
    // application; no display is used.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static char name[] = "fuzz_drawing_file";
    static char* qtArgv[] = {name, nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CAppSettings settings;
    SetAppSettings(&settings);
    for (int kind : {1, 2, 3}) {
        settings.m_openKind = kind;
        tansy::CMemFile file(data, size, "fuzz.pwk");
        tansy::CArchive ar(&file, tansy::CArchive::load);
        CdotsDoc doc;
        try {
            doc.Serialize(ar);
        } catch (const tansy::CArchiveException&) {
            continue;
        } catch (const tansy::CFileException&) {
            continue;
        }
        PaintEveryWay(doc);
    }
    return 0;
}
