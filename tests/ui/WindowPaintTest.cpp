// Classes, creation and painting: the class background erases, WM_PAINT
// draws only the update region, the frame's size comes off the outer size,
// and DrawText and SRCAND blits land where the procedure put them.
#include "tests/ui/UiTestWindow.h"

#include "platform/gdi/MemoryDC.h"
#include "platform/ui/WindowWidget.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace tansy;
using namespace uitest;

// Pixels are compared as 0xAARRGGBB with full alpha. 0xC0 is 192, the grey of the button face that
// erases the test windows and that the blit test fills its target with.
constexpr QRgb kFace = 0xFFC0C0C0U;
constexpr QRgb kBlack = 0xFF000000U;

// The log and the paint count are static and outlive each test, so they are reset before any
// window exists. Messages sent during creation thus stay in the log, which the WM_CREATE test
// depends on.
class WindowPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        Received().clear();
        PaintCount() = 0;
    }
};

TEST_F(WindowPaintTest, ClassNamesAreUniqueWithoutRegardToCase)
{
    WNDCLASS wc;
    // The same structure is tried twice: first with a name that differs from the registered
    // "uitest" only in case, then with an empty one. Both must be refused.
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = "UITEST";
    EXPECT_FALSE(RegisterClass(wc));
    wc.lpszClassName = "";
    EXPECT_FALSE(RegisterClass(wc));
    EXPECT_NE(FindWindowClass("UiTest"), nullptr);
    EXPECT_EQ(CreateWindowEx(0, "no such class", "", WS_POPUP, 0, 0, 10, 10, nullptr), nullptr);
}

TEST_F(WindowPaintTest, CreateSendsWmCreateAndCaptionTakesItsShareOfTheOuterSize)
{
    HWND hwnd = CreateWindowEx(0, "uitest", "Title", WS_POPUP | WS_CAPTION, 5, 6, 200, 150, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_FALSE(Received().empty());
    EXPECT_EQ(Received().front().message, WM_CREATE);
    // The position (5, 6) does not show, as client coordinates start at 0. The width loses a
    // border on each side, the height both borders and the caption.
    EXPECT_EQ(GetClientRect(hwnd), (RECT{0, 0, 200 - 2 * kBorderWidth, 150 - kCaptionHeight - 2 * kBorderWidth}));
    EXPECT_EQ(GetWindowText(hwnd), "Title");
    HWND frameless = CreateWindowEx(0, "uitest", "", WS_POPUP | WS_DLGFRAME, 0, 0, 100, 80, nullptr);
    EXPECT_EQ(GetClientRect(frameless), (RECT{0, 0, 100 - 2 * kDialogFrameWidth, 80 - 2 * kDialogFrameWidth}));
    DestroyWindow(hwnd);
    DestroyWindow(frameless);
}

TEST_F(WindowPaintTest, UpdateWindowErasesWithTheClassBrushThenPaints)
{
    HWND hwnd = CreateWindowEx(0, "uitest", "", WS_POPUP, 0, 0, 60, 40, nullptr);
    // The window was created without WS_VISIBLE, yet it has an update region and paints into its
    // surface.
    ASSERT_TRUE(UpdateWindow(hwnd));
    const QImage& image = *WindowSurfaceImage(hwnd);
    EXPECT_EQ(image.pixel(0, 0), kFace);
    // The procedure fills from 10 up to but not including 20, so (15, 15) is black while (20, 20)
    // just outside keeps the background.
    EXPECT_EQ(image.pixel(15, 15), kBlack);
    EXPECT_EQ(image.pixel(20, 20), kFace);
    EXPECT_EQ(PaintCount(), 1);
    RECT update;
    // Painting has used up the update region, so nothing is left to report.
    EXPECT_FALSE(GetUpdateRect(hwnd, update));
    DestroyWindow(hwnd);
}

TEST_F(WindowPaintTest, APaintIsClippedToTheInvalidatedRectangle)
{
    HWND hwnd = CreateWindowEx(0, "uitest", "", WS_POPUP, 0, 0, 60, 40, nullptr);
    // This first paint empties the update region a new window starts with. Without it the region
    // would be larger than the part invalidated below.
    UpdateWindow(hwnd);
    // Mark the painted square, then invalidate only a part of it without erasing.
    GetDC(hwnd)->FillRect(RECT{10, 10, 20, 20}, CBrush::Solid(RGB(255, 0, 0)));
    const RECT part{10, 10, 15, 20};
    // Passing false leaves the background alone, so any change on the surface comes from the
    // procedure's own black square.
    InvalidateRect(hwnd, &part, false);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, update));
    EXPECT_EQ(update, part);
    UpdateWindow(hwnd);
    const QImage& image = *WindowSurfaceImage(hwnd);
    // x = 12 lies within the invalid 10 to 15 and turns black again. x = 17 is in the square too,
    // but outside the clip, so it stays red.
    EXPECT_EQ(image.pixel(12, 12), kBlack);
    EXPECT_EQ(image.pixel(17, 12), 0xFFFF0000U);
    DestroyWindow(hwnd);
}

TEST_F(WindowPaintTest, DestroyWindowSendsWmDestroyAndTakesItsChildrenAndOwnedWindows)
{
    HWND owner = CreateWindowEx(0, "uitest", "", WS_POPUP, 0, 0, 60, 40, nullptr);
    HWND owned = CreateWindowEx(0, "uitest", "", WS_POPUP, 0, 0, 30, 30, owner);
    HWND button = CreateWindowEx(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 1, 1, 20, 10, owner, 1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetDlgItem(owner, 1), button);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_TRUE(DestroyWindow(owner));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(IsWindow(button));
    // Two, for the owner and the owned window. The button goes as well, but its class does not use
    // RecordingProc, so its end is not logged.
    EXPECT_EQ(ReceivedOf(WM_DESTROY).size(), 2U);
    // A handle that has already been destroyed is answered with false.
    EXPECT_FALSE(DestroyWindow(owner));
}

TEST_F(WindowPaintTest, DrawTextCentresOneLineAndDropsPrefixMarks)
{
    QImage image(100, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    CPainterDC dc(image);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    RECT rect{0, 0, 100, 30};
    // With DT_CALCRECT the call measures instead of drawing. The rectangle starts at 0, so its
    // right edge is the text's width.
    DrawText(dc, "&&Mid", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
    const int width = rect.right;
    RECT plain{0, 0, 100, 30};
    DrawText(dc, "&Mid", plain, DT_CALCRECT);
    EXPECT_GT(width, plain.right);  // "&Mid" shows "Mid"; "&&Mid" shows "&Mid"
    RECT box{0, 0, 100, 30};
    DrawText(dc, "Mid", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The bounds start crossed, so the first dark pixel sets both. If no text was drawn they stay
    // at 100 and -1, and the assertion after the loop fails.
    int left = 100;
    int right = -1;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left);
    // The middle of the dark columns is compared with the middle of the box; the slack of 3 allows
    // for the uneven space around the letters and rounding.
    EXPECT_NEAR((left + right) / 2.0, 50.0, 3.0);
}

TEST_F(WindowPaintTest, AMonochromePreviewBlitWithSrcAndKeepsTheFaceUnderWhite)
{
    auto bitmap = CreateMonochromeBitmap(8, 8);
    ASSERT_NE(bitmap, nullptr);
    CMemoryDC memory;
    memory.SelectBitmap(bitmap.get());
    // The fill goes one pixel past the 8 x 8 bitmap on the right and bottom, and must be cut off
    // at its edges.
    memory.FillRect(RECT{0, 0, 9, 9}, CBrush::Solid(RGB(255, 255, 255)));
    SetPixel(memory, 3, 4, RGB(0, 0, 0));
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(QColor(192, 192, 192));
    CPainterDC dc(target);
    ASSERT_TRUE(dc.BitBlt(5, 5, 8, 8, &memory, 0, 0, SRCAND));
    // Source pixel (3, 4) lands at (5 + 3, 5 + 4) = (8, 9). SRCAND combines the bits: black clears
    // them, while white (0xFF) leaves the target's 0xC0 unchanged.
    EXPECT_EQ(target.pixel(8, 9), kBlack);
    EXPECT_EQ(target.pixel(5, 5), kFace);
    // The last pixel the blit covers: 5 + 8 - 1 = 12.
    EXPECT_EQ(target.pixel(12, 12), kFace);
    memory.SelectBitmap(nullptr);
}

}  // namespace
