/*
 * Draws the installer's main window and handles its input, first as the welcome and then as the
 * copying screen. ShowWelcome draws directly on the window and watches flags that InstallerWndProc
 * changes while PumpUntilTick dispatches messages. While g_welcomeActive is set, WM_PAINT draws
 * nothing; afterwards it draws the outline logo and the texts, and AdvanceProgress lays columns of
 * the colour logo over it. Drawing relies on the positions that PlaceLogo computes.
 */
#include "installer/InstallWindow.h"

#include "installer/InstallClock.h"
#include "installer/InstallDialogs.h"
#include "installer/InstallerState.h"
#include "installer/Progress.h"
#include "installer/SetupScript.h"
#include "installer/StringTable.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Paint.h"
#include "platform/ui/Window.h"
#include "platform/ui/WndClass.h"
#include "resources/installer/InstallerArt.h"

#include <algorithm>
#include <memory>

using namespace tansy;

HWND g_mainWindow = nullptr;

namespace {

constexpr unsigned kWelcomeTimer = 1;
constexpr unsigned kFrameTimer = 2;
constexpr unsigned kWelcomeMs = 60000;
// The delay falls from 1000 to 25 in steps of 25 and starts over, so one round is 40 frames and
// lasts 20.5 seconds. The 200 frames make five rounds, or 102.5 seconds, longer than the 60-second
// welcome timer. The first delay must be a multiple of the step, because ShowWelcome tests for
// exactly 0.
constexpr int kFirstFrameDelayMs = 1000;
constexpr int kFrameDelayStepMs = 25;
constexpr int kWelcomeFrames = 200;

constexpr const char* kCopyingTitle = "Pipwik Installation is copying files... ";
constexpr const char* kEscapeHint = "Press Esc (escape) to abort installation";
constexpr const char* kWelcomeTitle = "Thanks for purchasing 'Pipwik'";
constexpr const char* kWelcomeCredit = "Games by the Tansy Software team";
constexpr const char* kWelcomeHint = "Press <RETURN> or click mouse button to begin installation";
constexpr COLORREF kPercentageGround = RGB(192, 192, 192);

// Set only while ShowWelcome runs. Clearing it ends the blinking when the loop next tests it,
// after the wait for the current frame.
bool g_welcomeActive = false;
bool g_tick = false;
char g_statusText[kDescriptionSize] = "";
POINT g_logoCentre{};
int g_statusLineY = 0;
// Computed while the copying screen is painted, since it depends on the width of the title; it is
// 0 until then.
int g_percentageX = 0;
// How many columns of the colour logo are on the screen, so that each step
// of the progress copies only the columns it adds.
int g_colouredWidth = 0;
std::unique_ptr<CBitmap> g_outlineLogo;
std::unique_ptr<CBitmap> g_colourLogo;

int TextHeight()
{
    return CDisplayInfo().GetTextMetrics().tmHeight;
}

// Where the logos go: the client area less a margin, the title lines
// above and the hint below; the logos are centred on its centre.
void PlaceLogo(HWND window)
{
    const RECT client = GetClientRect(window);
    const int h = TextHeight();
    // With a client area of 640 by 480 and text 16 high, the area runs from 24 to 616 across and
    // from 56 to 440 down. That puts the centre at 320, 248 and the status line at 24.
    const RECT area{client.left + 24, client.top + 2 * h + 24, client.right - 24, client.bottom - h - 24};
    g_logoCentre = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    g_statusLineY = client.top + h + 8;
}

SIZE LogoSize()
{
    // Without the colour logo the size is zero, so layout and drawing work with an empty
    // rectangle.
    return g_colourLogo ? SIZE{g_colourLogo->Width(), g_colourLogo->Height()} : SIZE{0, 0};
}

void DrawLogo(CDC& dc, unsigned which)
{
    CBitmap* bitmap = which == pwinstallart::IDB_LOGO_COLOUR ? g_colourLogo.get() : g_outlineLogo.get();
    if (!bitmap) {
        return;
    }
    // Both logos have the colour logo's size.
    const SIZE size = LogoSize();
    CMemoryDC memory;
    memory.SelectBitmap(bitmap);
    dc.BitBlt(g_logoCentre.x - size.cx / 2, g_logoCentre.y - size.cy / 2, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // The bitmap outlives this memory DC and is selected into another one later. GDI allows a
    // bitmap in only one DC at a time, so it is released here.
    memory.SelectBitmap(nullptr);
}

void EndWelcome()
{
    g_welcomeActive = false;
}

RECT PercentageRect(HWND window)
{
    const RECT client = GetClientRect(window);
    return {g_percentageX, client.top, client.right, g_statusLineY};
}

void PaintCopyingScreen(HWND window, CDC& dc)
{
    const RECT client = GetClientRect(window);
    DrawLogo(dc, pwinstallart::IDB_LOGO_OUTLINE);
    const int centreX = (client.left + client.right) / 2;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(centreX, client.top + 8, kCopyingTitle);
    // Must be set before PercentageRect is called below, which uses it as the band's left edge. A
    // title 280 wide centred on 320 gives 460.
    g_percentageX = centreX + dc.GetTextExtent(kCopyingTitle).cx / 2;

    // The percentage on its own opaque band, which wipes the previous value.
    char percentage[32];
    FormatPercentage(percentage, sizeof percentage);
    const RECT band = PercentageRect(window);
    dc.FillRect(band, CBrush::Solid(kPercentageGround));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(g_percentageX, client.top + 8, percentage);

    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(centreX, g_statusLineY, g_statusText);
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    dc.TextOut(centreX, client.bottom - 8, kEscapeHint);
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    // Called during the welcome too: BeginPaint marks the area as painted, and without it WM_PAINT
    // would keep coming.
    CDC* dc = BeginPaint(window, paint);
    // The welcome draws itself; nothing painted may cover it.
    if (dc && !g_welcomeActive) {
        PaintCopyingScreen(window, *dc);
        const SIZE size = LogoSize();
        const int logoTop = g_logoCentre.y - size.cy / 2;
        // Only a repaint that reaches the logo's rows resets the count, and the next
        // AdvanceProgress then copies the colour again from column 0. A repaint of the percentage
        // band above the logo leaves the columns alone.
        if (paint.rcPaint.bottom > logoTop && paint.rcPaint.top < logoTop + size.cy) {
            g_colouredWidth = 0;  // the outline logo was drawn over the colour
        }
    }
    EndPaint(window, paint);
}

void OnKeyDown(HWND window, WPARAM key)
{
    if (key == VK_RETURN) {
        // Outside the welcome this changes nothing, as the flag is already false.
        EndWelcome();
    } else if (key == VK_ESCAPE) {
        if (g_welcomeActive) {
            EndWelcome();
        } else if (ConfirmExit(kTextConfirmExit)) {
            DestroyWindow(window);
        }
    }
}

void DrawWelcomeTexts(HWND window, CDC& dc)
{
    const RECT client = GetClientRect(window);
    const int centreX = (client.left + client.right) / 2;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(centreX, client.top + 8, kWelcomeTitle);
    dc.TextOut(centreX, g_statusLineY, kWelcomeCredit);
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    dc.TextOut(centreX, client.bottom - 8, kWelcomeHint);
}

}  // namespace

bool RegisterInstallerClass()
{
    // Registered once per process, as by the first instance only.
    if (FindWindowClass("kinstall")) {
        return true;
    }
    WNDCLASS windowClass;
    windowClass.style = CS_DBLCLKS | CS_SAVEBITS;
    windowClass.lpfnWndProc = &InstallerWndProc;
    windowClass.hCursor = IDC_ARROW;
    windowClass.hbrBackground = StockBrush(LTGRAY_BRUSH);
    windowClass.lpszClassName = "kinstall";
    return RegisterClass(windowClass);
}

LRESULT InstallerWndProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        g_outlineLogo = pwinstallart::LoadLogo(pwinstallart::IDB_LOGO_OUTLINE);
        g_colourLogo = pwinstallart::LoadLogo(pwinstallart::IDB_LOGO_COLOUR);
        g_colouredWidth = 0;
        // Gives the layout valid positions before anything is drawn.
        PlaceLogo(window);
        return 0;
    case WM_DESTROY:
        g_outlineLogo.reset();
        g_colourLogo.reset();
        // Tells the rest of the installer that the window is gone; AdvanceProgress and
        // SetStatusText test it before they draw.
        g_mainWindow = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(window, wParam);
        return 0;
    case WM_CLOSE:
        // A window manager can close even a window without a caption. During
        // the welcome nothing is installed yet and the installer just ends;
        // later it is not left halfway without the question Esc asks.
        if (g_welcomeActive || ConfirmExit(kTextConfirmExit)) {
            DestroyWindow(window);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        EndWelcome();
        return 0;
    case WM_TIMER:
        if (wParam == kWelcomeTimer) {
            EndWelcome();
        } else if (wParam == kFrameTimer) {
            g_tick = true;
        }
        // Stopping the timer on its first message makes it fire once. ShowWelcome starts the frame
        // timer anew for each frame, with a different delay.
        InstallClock().StopTimer(window, static_cast<unsigned>(wParam));
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

bool WelcomeActive()
{
    return g_welcomeActive;
}

// Returns on the tick or on WM_QUIT, not when the welcome is ended. A click therefore takes effect
// once the current frame's timer has fired.
void PumpUntilTick()
{
    MSG msg;
    for (;;) {
        bool took = false;
        while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            took = true;
            if (msg.message == WM_QUIT) {
                // Not ours to take: the install flow looks for it later.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
        if (g_tick) {
            return;
        }
        // Idles only after a pass that found no message, so that waiting input is handled first.
        if (!took) {
            InstallClock().Idle();
        }
    }
}

void ShowWelcome(HWND window)
{
    // Set before the first messages are dispatched, or a waiting WM_PAINT would draw the copying
    // screen.
    g_welcomeActive = true;
    g_statusText[0] = '\0';
    SetFocus(window);
    MSG msg;
    while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD) && msg.message != WM_QUIT) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    InstallClock().StartTimer(window, kWelcomeTimer, kWelcomeMs);

    std::unique_ptr<CDC> dc = GetDC(window);
    PlaceLogo(window);
    DrawLogo(*dc, pwinstallart::IDB_LOGO_OUTLINE);
    // The window has just been drawn directly, so any paint request still pending is dropped.
    ValidateRect(window, nullptr);
    DrawWelcomeTexts(window, *dc);

    int delay = kFirstFrameDelayMs;
    // IsWindow is tested because the window can be closed while PumpUntilTick dispatches messages.
    for (int frame = 0; g_welcomeActive && frame < kWelcomeFrames && IsWindow(window); ++frame) {
        // Even frames show the colour logo, because the outline is already on the screen when the
        // loop starts.
        DrawLogo(*dc, frame % 2 == 0 ? pwinstallart::IDB_LOGO_COLOUR : pwinstallart::IDB_LOGO_OUTLINE);
        g_tick = false;
        InstallClock().StartTimer(window, kFrameTimer, static_cast<unsigned>(delay));
        PumpUntilTick();
        delay -= kFrameDelayStepMs;
        if (delay == 0) {
            delay = kFirstFrameDelayMs;
        }
    }
    g_welcomeActive = false;
    dc.reset();
    if (IsWindow(window)) {
        // Erases the welcome's texts and leaves the copying screen to the next WM_PAINT.
        InvalidateRect(window, nullptr, true);
    }
}

void AdvanceProgress(int kilobytes)
{
    // Counted before the tests below, so the total stays right even when there is nothing to draw
    // on.
    AddProgress(kilobytes);
    if (!g_mainWindow || !g_colourLogo) {
        return;
    }
    const SIZE size = LogoSize();
    // More counted than the bar total fills the whole logo and no more.
    const int width = std::clamp(FilledWidth(size.cx), 0, static_cast<int>(size.cx));
    // Columns already shown stay; a lower total takes none back.
    if (width > g_colouredWidth) {
        std::unique_ptr<CDC> dc = GetDC(g_mainWindow);
        CMemoryDC memory;
        memory.SelectBitmap(g_colourLogo.get());
        // If 120 columns of a 300-wide logo are shown and the progress now fills 150, only the 30
        // columns from 120 on are copied, at the same offset in the source and on the screen.
        dc->BitBlt(g_logoCentre.x - size.cx / 2 + g_colouredWidth, g_logoCentre.y - size.cy / 2,
                   width - g_colouredWidth, size.cy, &memory, g_colouredWidth, 0, SRCCOPY);
        memory.SelectBitmap(nullptr);
        g_colouredWidth = width;
    }
    const RECT band = PercentageRect(g_mainWindow);
    // No erasing is needed, as PaintCopyingScreen fills this band itself. UpdateWindow then paints
    // at once without waiting for the message loop.
    InvalidateRect(g_mainWindow, &band, false);
    UpdateWindow(g_mainWindow);
}

void SetStatusText(const char* text)
{
    CopyText(g_statusText, sizeof g_statusText, text);
    if (!g_mainWindow) {
        return;
    }
    const RECT client = GetClientRect(g_mainWindow);
    const RECT band{client.left, g_statusLineY, client.right, g_statusLineY + TextHeight()};
    // Here the background must be erased: the status text is drawn transparently and the old one
    // would show through. The new text appears with the next paint.
    InvalidateRect(g_mainWindow, &band, true);
}

const char* StatusText()
{
    return g_statusText;
}

// The percentage's edge is meaningful only after the copying screen has been painted once.
InstallerLayout CurrentLayout()
{
    const SIZE size = LogoSize();
    return {g_logoCentre.x, g_logoCentre.y, size.cx, size.cy, g_statusLineY, g_percentageX, TextHeight()};
}
