// The selector window as a person meets it: it opens over a disabled main
// window, its buttons and keys page, a double click or Enter opens that
// drawing, the previews show the dots, a damaged drawing is told once, and
// the window stays on the screen.
#include "selector/DrawingSelector.h"
#include "selector/SelectorHost.h"
#include "selector/SelectorLayout.h"
#include "tests/selector/SelectorTestFiles.h"

#include "picture/PicturePalette.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Paint.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowWidget.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace tansy;
using selectortest::CDrawingFolder;

// Opens the real selector window over a fake host and works it with simulated keys and clicks. The
// fixture makes a fresh folder the current directory, where the selector looks for drawings; a
// test fills it, calls Open, acts, and then reads the window state, the painted pixels, or what
// the host and the message box handler recorded. Events are settled after each action, because
// windows open, close and repaint through the event loop. Click and pixel positions come from a
// layout built on the display font.
constexpr QRgb kFace = 0xFFC0C0C0U;
constexpr QRgb kBlack = 0xFF000000U;

// Takes the application's place and records what the selector asks of it, so a test can tell which
// path would be opened.
class CFakeHost final : public CSelectorHost {
public:
    HWND MainFrame() const override { return WindowFromWidget(&m_main); }
    void SetOpenKind(int kind) override { m_openKind = kind; }
    void OpenDocumentFile(const std::string& path) override { m_opened.push_back(path); }

    // Mutable because the const MainFrame hands out its window.
    mutable QWidget m_main;
    int m_openKind = 0;
    std::vector<std::string> m_opened;
};

// Runs several rounds, since handling one event can post another.
void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

class SelectorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterSelectorClass());
        SetSelectorHost(&m_host);
        m_host.m_main.setGeometry(40, 40, 600, 400);
        // Records each box and answers OK at once, so no box waits for a person. The handler holds
        // this fixture's pointer, so TearDown must put the old one back.
        m_oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return IDOK;
        });
        // Uses the metrics of the machine's own display font, so that the computed cells match
        // those of the window.
        const TEXTMETRIC tm = CDisplayInfo().GetTextMetrics();
        m_layout = CSelectorLayout(tm.tmAveCharWidth, tm.tmHeight);
    }
    void TearDown() override
    {
        // A test may end with the selector open. It is closed while the host is still set, and the
        // host is removed only afterwards.
        if (IsWindow(SelectorWindow())) {
            SendMessage(SelectorWindow(), WM_CLOSE, 0, 0);
        }
        Settle();
        SetMessageBoxHandler(m_oldBoxes);
        SetSelectorHost(nullptr);
    }

    HWND Open()
    {
        ShowDrawingSelector();
        Settle();
        return SelectorWindow();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(ClientWidgetOfWindow(SelectorWindow()), key, modifiers);
        Settle();
    }
    QPoint CellCentre(int cell) const
    {
        const RECT frame = m_layout.Frame(cell);
        return QPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    }
    void DoubleClick(int cell)
    {
        QWidget* client = ClientWidgetOfWindow(SelectorWindow());
        // Two clicks on the same point with no settling between them make the double click.
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, CellCentre(cell));
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, CellCentre(cell));
        Settle();
    }
    QImage Painted()
    {
        // Carries out any pending paint first; otherwise the copied image could show an older
        // state.
        UpdateWindow(SelectorWindow());
        return *WindowSurfaceImage(SelectorWindow());
    }

    CDrawingFolder m_folder;
    CFakeHost m_host;
    // Holds a placeholder font size until SetUp replaces it.
    CSelectorLayout m_layout{8, 16};
    std::vector<MessageBoxRequest> m_boxes;
    MessageBoxHandler m_oldBoxes;
};

TEST_F(SelectorWindowTest, OpensOverADisabledMainWindowAndEscapeClosesIt)
{
    m_folder.WriteMany(3);
    HWND hwnd = Open();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GetWindowText(hwnd), "Select Drawing");
    EXPECT_EQ(m_host.m_openKind, 1);
    // The disabled main window is what makes the selector behave as modal; closing must enable it
    // again, or the program would take no input.
    EXPECT_FALSE(m_host.m_main.isEnabled());
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_EQ(GetWindowText(SelectorButton(0)), "&Prev");
    // Ids 1 and 2 are the standard IDOK and IDCANCEL.
    EXPECT_EQ(GetDlgCtrlID(SelectorButton(2)), 1);
    EXPECT_EQ(GetDlgCtrlID(SelectorButton(3)), 2);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(SelectorWindow(), nullptr);
    EXPECT_TRUE(m_host.m_main.isEnabled());
    EXPECT_TRUE(m_host.m_opened.empty());
}

TEST_F(SelectorWindowTest, NextIsEnabledOnlyWhenAnotherPageExists)
{
    // Six drawings just fill a page and seven need a second one, the two sides of the limit.
    for (const int count : {6, 7}) {
        // Becomes the current directory in place of the fixture's folder, and its destructor
        // switches back before the next count.
        CDrawingFolder folder;
        folder.WriteMany(count);
        ASSERT_TRUE(IsWindow(Open()));
        EXPECT_FALSE(IsWindowEnabled(SelectorButton(0))) << count;
        EXPECT_EQ(IsWindowEnabled(SelectorButton(1)), count == 7) << count;
        if (count == 7) {
            QTest::mouseClick(WidgetOfWindow(SelectorButton(1)), Qt::LeftButton);
            Settle();
            EXPECT_EQ(SelectorPages().m_nFirstShown, 6);
            EXPECT_TRUE(IsWindowEnabled(SelectorButton(0)));
            EXPECT_FALSE(IsWindowEnabled(SelectorButton(1)));
        }
        QTest::mouseClick(WidgetOfWindow(SelectorButton(3)), Qt::LeftButton);
        Settle();
        EXPECT_EQ(SelectorWindow(), nullptr);
    }
    EXPECT_TRUE(m_host.m_opened.empty());
}

TEST_F(SelectorWindowTest, ADoubleClickOnAPreviewOfTheNextPageOpensThatDrawing)
{
    m_folder.WriteMany(8);
    ASSERT_TRUE(IsWindow(Open()));
    Key(Qt::Key_PageDown);
    ASSERT_EQ(SelectorPages().m_nFirstShown, 6);
    DoubleClick(1);
    ASSERT_EQ(m_host.m_opened.size(), 1U);
    // The second page starts at drawing 6, so its cell 1 is drawing 7.
    EXPECT_EQ(m_host.m_opened[0], m_folder.Path() + "/D07.PWK");
    EXPECT_EQ(SelectorWindow(), nullptr);
    EXPECT_TRUE(m_host.m_main.isEnabled());
}

TEST_F(SelectorWindowTest, EnterOpensTheSelectionAndAnEmptyCellIsNoTarget)
{
    m_folder.WriteMany(2);
    ASSERT_TRUE(IsWindow(Open()));
    // A click and a double click on the empty cell 4 change nothing.
    QTest::mouseClick(ClientWidgetOfWindow(SelectorWindow()), Qt::LeftButton, Qt::NoModifier, CellCentre(4));
    Settle();
    EXPECT_EQ(SelectorPages().m_nSelectedCell, 0);
    DoubleClick(4);
    EXPECT_TRUE(m_host.m_opened.empty());
    Key(Qt::Key_Right);
    EXPECT_EQ(SelectorPages().m_nSelectedCell, 1);
    Key(Qt::Key_Return);
    ASSERT_EQ(m_host.m_opened.size(), 1U);
    EXPECT_EQ(m_host.m_opened[0], m_folder.Path() + "/D01.PWK");
}

TEST_F(SelectorWindowTest, PreviewsShowEachDotAsABlackPixelAndTheSelectionIsOutlined)
{
    m_folder.Write("A.PWK", 640, 480, {{0, 0}, {320, 240}});
    m_folder.Write("B.PWK", 128, 128, {{5, 7}});
    const HPALETTE palette = g_picturePalette.GetSafeHandle();
    ASSERT_TRUE(IsWindow(Open()));
    const QImage image = Painted();
    const POINT a = m_layout.PreviewOrigin(0);
    // A is shown at 20 percent, 16 pixels down: (0, 0) lands on (0, 16) and (320, 240) on (64,
    // 64). The neighbours checked below stay plain, so a dot covers a single pixel.
    EXPECT_EQ(image.pixel(a.x + 0, a.y + 16), kBlack);
    EXPECT_EQ(image.pixel(a.x + 64, a.y + 64), kBlack);
    EXPECT_EQ(image.pixel(a.x + 1, a.y + 16), kFace);
    EXPECT_EQ(image.pixel(a.x + 0, a.y + 15), kFace);
    const POINT b = m_layout.PreviewOrigin(1);
    // A 128 x 128 picture fits at 100 percent, so the dot keeps its coordinates.
    EXPECT_EQ(image.pixel(b.x + 5, b.y + 7), kBlack);
    // Cell 0 is selected: its frame is outlined, cell 1's is sunken.
    const RECT frame0 = m_layout.Frame(0);
    const RECT frame1 = m_layout.Frame(1);
    EXPECT_EQ(image.pixel(frame0.left, frame0.top + 50), kBlack);
    EXPECT_EQ(image.pixel(frame1.left, frame1.top + 50), 0xFF808080U);
    // The right edge of a RECT is exclusive, so the frame's last column is right - 1. Grey on the
    // left and white on the right give the sunken look.
    EXPECT_EQ(image.pixel(frame1.right - 1, frame1.top + 50), 0xFFFFFFFFU);
    // Empty cells stay plain face.
    const RECT frame2 = m_layout.Frame(2);
    EXPECT_EQ(image.pixel(frame2.left, frame2.top + 50), kFace);
    EXPECT_EQ(g_picturePalette.GetSafeHandle(), palette);
}

TEST_F(SelectorWindowTest, ADamagedDrawingIsToldOnceAndShowsAnEmptyPreview)
{
    m_folder.WriteDamaged("BAD.PWK");
    m_folder.Write("GOOD.PWK", 64, 64, {{10, 10}});
    ASSERT_TRUE(IsWindow(Open()));
    // Forces three full repaints; the message must not come again with each of them.
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(SelectorWindow(), nullptr, true);
        Painted();
        Settle();
    }
    ASSERT_EQ(m_boxes.size(), 1U);
    EXPECT_NE(m_boxes[0].text.find("BAD.PWK"), std::string::npos);
    // Masks out the icon bits, so the box's buttons are left open.
    EXPECT_EQ(m_boxes[0].style & 0xF0U, MB_ICONEXCLAMATION);
    const QImage image = Painted();
    const POINT bad = m_layout.PreviewOrigin(0);
    // Samples every seventh pixel across the square instead of testing all of them.
    for (int y = 0; y < kPreviewSize; y += 7) {
        for (int x = 0; x < kPreviewSize; x += 7) {
            ASSERT_EQ(image.pixel(bad.x + x, bad.y + y), kFace) << x << "," << y;
        }
    }
    const POINT good = m_layout.PreviewOrigin(1);
    // A 64 x 64 picture is doubled, so (10, 10) shows at (20, 20).
    EXPECT_EQ(image.pixel(good.x + 20, good.y + 20), kBlack);
}

TEST_F(SelectorWindowTest, AFolderWithoutDrawingsSaysSoAndOpensNothing)
{
    // A file with another extension doesn't count as a drawing, so the folder is as good as empty.
    m_folder.WriteDamaged("notes.txt");
    ShowDrawingSelector();
    Settle();
    EXPECT_EQ(SelectorWindow(), nullptr);
    ASSERT_EQ(m_boxes.size(), 1U);
    EXPECT_EQ(m_boxes[0].text, "No drawings in current directory, use file/open command");
    EXPECT_EQ(m_boxes[0].caption, "Error");
    EXPECT_EQ(m_boxes[0].style, MB_ICONSTOP);
    EXPECT_TRUE(m_host.m_main.isEnabled());
}

TEST_F(SelectorWindowTest, TheWindowStaysOnTheScreenNearItsEdges)
{
    m_folder.WriteMany(1);
    const SIZE screen = GetScreenSize();
    struct Case {
        int x;
        int y;
        bool atRight;
        bool atBottom;
    };
    // The selector is placed by the main window, so moving that near the right edge, the bottom
    // edge and the corner would push it off the screen.
    for (const Case c : {Case{screen.cx - 50, 30, true, false}, Case{30, screen.cy - 50, false, true},
                         Case{screen.cx - 20, screen.cy - 20, true, true}}) {
        m_host.m_main.move(c.x, c.y);
        ASSERT_TRUE(IsWindow(Open()));
        const RECT r = GetWindowRect(SelectorWindow());
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, screen.cx) << c.x << "," << c.y;
        EXPECT_LE(r.bottom, screen.cy) << c.x << "," << c.y;
        // The full width shows that the window was moved in, not made narrower.
        EXPECT_EQ(r.right - r.left, 472);
        // Moved in exactly as far as needed.
        EXPECT_EQ(r.right == screen.cx, c.atRight) << c.x << "," << c.y;
        EXPECT_EQ(r.bottom == screen.cy, c.atBottom) << c.x << "," << c.y;
        // Closes the window so that the next case opens and places a new one.
        SendMessage(SelectorWindow(), WM_CLOSE, 0, 0);
        Settle();
    }
}

}  // namespace
