/*
 * Runs the window in which the user picks a drawing from pages of small previews.
 * ShowDrawingSelector measures the font, lists the current directory, creates the window and its
 * buttons and disables the main frame; after that SelectorWndProc receives the keys, clicks,
 * commands and paints. Input changes the paging state, and the next paint reads it to find which
 * names and previews to draw. OK closes the window and then hands the chosen path to the host. The
 * host must be set before an opening, and the window class registered before the window is
 * created.
 */
#include "selector/DrawingSelector.h"

#include "platform/gdi/MemoryDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Paint.h"
#include "platform/ui/Window.h"
#include "platform/ui/WndClass.h"
#include "selector/DrawingList.h"
#include "selector/DrawingPreview.h"
#include "selector/SelectorHost.h"
#include "selector/SelectorLayout.h"

#include <filesystem>
#include <new>
#include <set>
#include <vector>

using namespace tansy;

namespace {

constexpr char kClassName[] = "filesel";
// Posted after a paint that met drawings it could not read, so that their
// messages are shown outside the paint (a box shown inside a paint would
// come back with every repaint it causes).
constexpr unsigned WM_SHOWREADERRORS = WM_USER + 1;
// Prev and Next are told apart by their handles; only OK and Cancel have numbers.
constexpr int kUnnumberedButton = 0;

// One selector at a time; its state lives here while it is open.
CSelectorHost* g_host = nullptr;
// A cell's file is g_hNameList[m_nFirstShown + cell], so the drawing count in here has to match
// the list's size while the selector is open.
CSelectorPaging g_paging;
std::vector<std::string> g_hNameList;
std::string g_folder;
HWND g_hwndSelector = nullptr;
HWND g_hwndPrev = nullptr;
HWND g_hwndNext = nullptr;
HWND g_hwndOK = nullptr;
HWND g_hwndCancel = nullptr;
// Starting values only; ShowDrawingSelector replaces both with the measured font sizes before it
// asks for a layout.
int g_cxChar = 8;
int g_cyChar = 16;
// The drawings whose read failure was told during this opening, and the
// messages still to show.
std::set<std::string> g_reportedNames;
std::vector<std::string> g_pendingReports;

// Built afresh from the same two character sizes on each call, so that painting, click tests and
// button places agree.
CSelectorLayout Layout()
{
    return CSelectorLayout(g_cxChar, g_cyChar);
}

HWND MainFrame()
{
    return g_host != nullptr ? g_host->MainFrame() : nullptr;
}

void ShowError(const char* text)
{
    MessageBox(MainFrame(), text, "Error", MB_OK | MB_ICONSTOP);
}

// Forgets the list and the window; the main frame is enabled again on every way out.
void ForgetSelector()
{
    // CloseSelector has already done this, but a window destroyed in another way reaches only this
    // call.
    EnableWindow(MainFrame(), true);
    g_hNameList.clear();
    g_hNameList.shrink_to_fit();
    g_reportedNames.clear();
    g_pendingReports.clear();
    g_hwndSelector = g_hwndPrev = g_hwndNext = g_hwndOK = g_hwndCancel = nullptr;
}

void CloseSelector(HWND hwnd)
{
    // The main frame is enabled before the window is destroyed, so that it can take the activation
    // when the selector disappears. DestroyWindow then brings WM_DESTROY, where ForgetSelector
    // clears the list and handles.
    EnableWindow(MainFrame(), true);
    DestroyWindow(hwnd);
}

void OnOK(HWND hwnd)
{
    // With no file in the selected cell, OK does nothing and the selector stays open.
    if (!g_paging.CellHoldsFile(g_paging.m_nSelectedCell)) {
        return;
    }
    // The name is taken out of the list before the window (and the list) goes.
    const std::string path = g_folder + "/" + g_hNameList[static_cast<std::size_t>(g_paging.SelectedFile())];
    CloseSelector(hwnd);
    // The host opens the drawing only now, with the selector closed and the main frame enabled, so
    // messages from the open don't meet a disabled frame.
    if (g_host != nullptr) {
        g_host->OpenDocumentFile(path);
    }
}

void UpdatePageButtons()
{
    EnableWindow(g_hwndNext, g_paging.HasNextPage());
    EnableWindow(g_hwndPrev, g_paging.HasPrevPage());
}

void AfterPageTurn(HWND hwnd)
{
    UpdatePageButtons();
    InvalidateRect(hwnd, nullptr, true);
    // A clicked Prev or Next button takes the keyboard focus, but the selector's keys are handled
    // in its own window procedure, so the focus is brought back here.
    SetFocus(hwnd);
}

void RepaintCells(HWND hwnd, int newCell, int oldCell)
{
    const CSelectorLayout layout = Layout();
    const RECT fresh = layout.RepaintArea(newCell);
    const RECT old = layout.RepaintArea(oldCell);
    InvalidateRect(hwnd, &fresh, true);
    InvalidateRect(hwnd, &old, true);
}

// The cell with a file whose click area holds the point, or -1.
int CellAt(POINT point)
{
    const CSelectorLayout layout = Layout();
    for (int cell = 0; cell < kSelectorCells; ++cell) {
        if (PtInRect(layout.ClickArea(cell), point) && g_paging.CellHoldsFile(cell)) {
            return cell;
        }
    }
    return -1;
}

void OnLButtonDown(HWND hwnd, POINT point)
{
    const int cell = CellAt(point);
    if (cell < 0) {
        return;
    }
    const int old = g_paging.m_nSelectedCell;
    // The old cell is remembered before this change because both cells need repainting: one gains
    // the outline and the inverted name, the other loses them. A click that hits no file returned
    // above and keeps the selection.
    g_paging.m_nSelectedCell = cell;
    const RECT click = Layout().ClickArea(cell);
    const RECT previous = Layout().RepaintArea(old);
    InvalidateRect(hwnd, &click, true);
    InvalidateRect(hwnd, &previous, true);
}

POINT PointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

void OnCommand(HWND hwnd, HWND button)
{
    if (button == g_hwndCancel) {
        CloseSelector(hwnd);
    } else if (button == g_hwndOK) {
        OnOK(hwnd);
    } else if (button == g_hwndPrev && g_paging.HasPrevPage()) {
        // The page tests in these branches repeat the buttons' enabled state, so a command that
        // arrives on the first or last page still cannot turn beyond it.
        g_paging.Prev();
        AfterPageTurn(hwnd);
    } else if (button == g_hwndNext && g_paging.HasNextPage()) {
        g_paging.Next();
        AfterPageTurn(hwnd);
    }
}

// A drawing that cannot be read is told once per opening of the selector,
// with its name, since the selector shows several at once.
void ShowReadErrors(HWND hwnd)
{
    // The queue is emptied before the first box is shown. A message box handles other messages
    // while it is open, and a paint or the closing of the selector among them would change
    // g_pendingReports in the middle of the loop.
    const std::vector<std::string> reports = std::exchange(g_pendingReports, {});
    for (const std::string& report : reports) {
        // The selector may have been closed while the previous box was up; the remaining reports
        // are then dropped.
        if (!IsWindow(hwnd)) {
            return;
        }
        MessageBox(hwnd, report, "", MB_OK | MB_ICONEXCLAMATION);
    }
}

void NoteReadError(const std::string& name, const std::string& error)
{
    // The full name is the key, though the message shows the shortened one, so two long names that
    // look alike when cut are still reported separately.
    if (g_reportedNames.insert(name).second) {
        g_pendingReports.push_back(ShownName(name) + "\n" + error);
    }
}

LOGFONT DisplayFont()
{
    return CDisplayInfo().GetDefaultFont();
}

void DrawSunkenFrame(CDC& dc, const RECT& frame, const CBrush& face)
{
    dc.FillRect(frame, face);
    const CBrush shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    const CBrush highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    dc.FillRect(RECT{frame.left, frame.top, frame.right, frame.top + 1}, shadow);
    dc.FillRect(RECT{frame.left, frame.top, frame.left + 1, frame.bottom}, shadow);
    // The highlight strips start one pixel in from the top and the left, which leaves the top
    // right and bottom left corner pixels in the shadow colour.
    dc.FillRect(RECT{frame.right - 1, frame.top + 1, frame.right, frame.bottom}, highlight);
    dc.FillRect(RECT{frame.left + 1, frame.bottom - 1, frame.right, frame.bottom}, highlight);
}

// The selection's outline: a 3-pixel black line along the frame's edges.
void DrawSelectionOutline(CDC& dc, const RECT& frame)
{
    const CBrush black = CBrush::Solid(RGB(0, 0, 0));
    // One pixel is added on each side, so a 3-pixel strip covers the frame's edge and one pixel on
    // either side of it: a left edge at 10 gives columns 9, 10 and 11. The outline therefore
    // reaches outside the frame.
    const RECT outer{frame.left - 1, frame.top - 1, frame.right + 1, frame.bottom + 1};
    dc.FillRect(RECT{outer.left, outer.top, outer.right, outer.top + 3}, black);
    dc.FillRect(RECT{outer.left, outer.bottom - 3, outer.right, outer.bottom}, black);
    dc.FillRect(RECT{outer.left, outer.top, outer.left + 3, outer.bottom}, black);
    dc.FillRect(RECT{outer.right - 3, outer.top, outer.right, outer.bottom}, black);
}

void DrawName(CDC& dc, const std::string& name, RECT band, bool selected)
{
    // In opaque mode the text brings its own background colour, which gives the selected name its
    // black bar behind white letters.
    dc.SetBkMode(OPAQUE);
    dc.SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc.SetBkColor(selected ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNFACE));
    // A name is shown as it is: an '&' in it is not a mnemonic.
    DrawText(dc, ShownName(name), band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintCell(CDC& dc, CMemoryDC& memory, int cell, const CBrush& face)
{
    const CSelectorLayout layout = Layout();
    // The cell must hold a file, as PaintSelector checks before calling; the index is not tested
    // here.
    const std::string& name = g_hNameList[static_cast<std::size_t>(g_paging.m_nFirstShown) + static_cast<std::size_t>(cell)];
    std::string error;
    // The drawing file is read again each time its cell is painted, as no preview is kept between
    // paints.
    std::unique_ptr<CBitmap> preview = MakeDrawingPreview(g_folder + "/" + name, error);
    if (!error.empty()) {
        NoteReadError(name, error);
    }
    const RECT frame = layout.Frame(cell);
    DrawSunkenFrame(dc, frame, face);
    if (preview) {
        memory.SelectBitmap(preview.get());
        const POINT origin = layout.PreviewOrigin(cell);
        // SRCAND leaves the frame's face colour where the preview is white and gives black where
        // it has a dot, so the white square itself doesn't show.
        dc.BitBlt(origin.x, origin.y, kPreviewSize, kPreviewSize, &memory, 0, 0, SRCAND);
        // The memory DC serves all the cells of a paint, while this preview ends with the
        // function, so it is deselected first.
        memory.SelectBitmap(nullptr);
    }
    const bool selected = cell == g_paging.m_nSelectedCell;
    if (selected) {
        DrawSelectionOutline(dc, frame);
    }
    DrawName(dc, name, layout.NameBand(cell), selected);
}

}  // namespace

void SetSelectorHost(CSelectorHost* host)
{
    // Only the pointer is kept, so the host has to outlive its use here or be replaced with null.
    g_host = host;
}

HWND SelectorWindow()
{
    return g_hwndSelector;
}

const CSelectorPaging& SelectorPages()
{
    return g_paging;
}

HWND SelectorButton(int index)
{
    const HWND buttons[] = {g_hwndPrev, g_hwndNext, g_hwndOK, g_hwndCancel};
    return index >= 0 && index < 4 ? buttons[index] : nullptr;
}

bool RegisterSelectorClass()
{
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &SelectorWndProc;
    wc.hCursor = IDC_ARROW;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClassName;
    // Registering a class name a second time fails, so a class that already exists counts as
    // success too.
    return RegisterClass(wc) || FindWindowClass(kClassName) != nullptr;
}

// A failed read still gives a bitmap, entirely white, along with the error text; the caller then
// paints an empty frame with the name below its error note.
std::unique_ptr<CBitmap> MakeDrawingPreview(const std::string& path, std::string& error)
{
    const DrawingPreviewResult read = ReadDrawingPreview(path);
    error = read.error;
    std::unique_ptr<CBitmap> bitmap = CreateMonochromeBitmap(kPreviewSize, kPreviewSize);
    CMemoryDC memory;
    memory.SelectBitmap(bitmap.get());
    memory.FillRect(RECT{0, 0, 129, 129}, CBrush::Solid(RGB(255, 255, 255)));
    for (const POINT& pixel : read.pixels) {
        SetPixel(memory, pixel.x, pixel.y, RGB(0, 0, 0));
    }
    // The bitmap outlives this memory DC, so it is released from it before being returned.
    memory.SelectBitmap(nullptr);
    return bitmap;
}

void PaintSelector(HWND hwnd)
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(hwnd, ps);
    if (dc == nullptr) {
        return;
    }
    const CBrush face = GetSysColorBrush(COLOR_BTNFACE);
    const CFont oldFont = dc->SelectObject(CFont{DisplayFont()});
    CMemoryDC memory;
    const CSelectorLayout layout = Layout();
    for (int cell = 0; cell < kSelectorCells; ++cell) {
        // Only the cells the paint meets read their drawings.
        if (g_paging.CellHoldsFile(cell) && dc->RectVisible(layout.RepaintArea(cell))) {
            PaintCell(*dc, memory, cell, face);
        }
    }
    dc->SelectObject(oldFont);
    EndPaint(hwnd, ps);
    if (!g_pendingReports.empty()) {
        PostMessage(hwnd, WM_SHOWREADERRORS, 0, 0);
    }
}

void SelectorKeyDown(HWND hwnd, unsigned virtualKey, unsigned keyFlags)
{
    // ApplySelectorKey changes g_paging in place, so the old cell and page are taken beforehand
    // for the comparison below.
    const int oldCell = g_paging.m_nSelectedCell;
    const int oldFirst = g_paging.m_nFirstShown;
    const SelectorKeyResult result = ApplySelectorKey(g_paging, virtualKey, (keyFlags & KF_ALTDOWN) != 0);
    switch (result.action) {
    case SelectorKeyAction::ok:
        OnOK(hwnd);
        // OnOK may have destroyed the window, so nothing after this may use it.
        return;
    case SelectorKeyAction::cancel:
        CloseSelector(hwnd);
        return;
    case SelectorKeyAction::clickAtPointer: {
        POINT pointer;
        GetCursorPos(&pointer);
        // The pointer's position is in screen coordinates and is converted to the client ones that
        // a real click would carry.
        OnLButtonDown(hwnd, ScreenToClient(hwnd, pointer));
    } break;
    case SelectorKeyAction::none:
        break;
    }
    if (result.pageChanged) {
        AfterPageTurn(hwnd);
    }
    const bool moved = g_paging.m_nSelectedCell != oldCell || g_paging.m_nFirstShown != oldFirst;
    if (IsWindow(hwnd) && moved && g_paging.CellHoldsFile(g_paging.m_nSelectedCell)) {
        RepaintCells(hwnd, g_paging.m_nSelectedCell, oldCell);
    }
}

LRESULT SelectorWndProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        // The high word of lParam carries the key flags, among them KF_ALTDOWN, which tells the
        // key handling whether Alt is held.
        SelectorKeyDown(hwnd, static_cast<unsigned>(wParam), HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_SYSKEYDOWN:
        SelectorKeyDown(hwnd, static_cast<unsigned>(wParam), HIWORD(static_cast<std::uintptr_t>(lParam)));
        // System keys also go on to the default handling, unless the key has just closed the
        // window.
        return IsWindow(hwnd) ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
    case WM_PAINT:
        PaintSelector(hwnd);
        return 0;
    case WM_COMMAND:
        OnCommand(hwnd, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CLOSE:
        CloseSelector(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(hwnd, PointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        // A double click opens the drawing it lands on, not one selected before.
        OnLButtonDown(hwnd, PointOf(lParam));
        if (CellAt(PointOf(lParam)) >= 0) {
            OnOK(hwnd);
        }
        return 0;
    case WM_SHOWREADERRORS:
        ShowReadErrors(hwnd);
        return 0;
    case WM_DESTROY:
        // g_hwndSelector is set only after creation has succeeded, so a window that goes before
        // that leaves the shared state alone.
        if (hwnd == g_hwndSelector) {
            ForgetSelector();
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

namespace {

// The point (H, H) of the main frame's client area, moved so that the whole
// window stays on the screen.
POINT SelectorPosition(const CSelectorLayout& layout, int screenWidth, int screenHeight)
{
    POINT at = ClientToScreen(MainFrame(), POINT{g_cyChar, g_cyChar});
    if (at.x + layout.OuterWidth() > screenWidth) {
        // Moves the window left until its right edge meets the screen's: at x 400, 500 wide on a
        // screen of 800, it goes to 300. The height is treated in the same way.
        at.x = screenWidth - layout.OuterWidth();
    } else if (at.x < 0) {
        at.x = 0;
    }
    if (at.y + layout.OuterHeight() > screenHeight) {
        at.y = screenHeight - layout.OuterHeight();
    } else if (at.y < 0) {
        at.y = 0;
    }
    return at;
}

HWND MakeButton(const char* text, int index, HWND parent, int id)
{
    const RECT r = Layout().Button(index);
    return CreateWindowEx(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r.left, r.top, r.Width(),
                          r.Height(), parent, id);
}

bool ListTheDrawings()
{
    std::error_code error;
    // The folder is fixed once per opening, so previews and the final open use the directory that
    // was listed even if the current one changes meanwhile.
    g_folder = std::filesystem::current_path(error).string();
    if (error) {
        return false;
    }
    try {
        g_hNameList = ListDrawings(g_folder);
    } catch (const std::bad_alloc&) {
        // Running out of memory while listing is reported like an empty folder, with no partial
        // list left behind.
        g_hNameList.clear();
        return false;
    }
    g_paging.m_nDrawingCount = static_cast<int>(g_hNameList.size());
    return true;
}

}  // namespace

void ShowDrawingSelector()
{
    if (g_host == nullptr) {
        return;
    }
    if (IsWindow(g_hwndSelector)) {
        // A second request while the selector is open only brings the focus back; list, page and
        // selection stay as they are.
        SetFocus(g_hwndSelector);
        return;
    }
    // The host is told before the listing, so it gets this call even when no drawings are found
    // and no window opens.
    g_host->SetOpenKind(1);
    const CDisplayInfo display;
    const TEXTMETRIC tm = display.GetTextMetrics();
    g_cyChar = tm.tmHeight;
    g_cxChar = tm.tmAveCharWidth;
    const int screenWidth = display.GetDeviceCaps(HORZRES);
    const int screenHeight = display.GetDeviceCaps(VERTRES);
    g_paging = CSelectorPaging{};
    g_reportedNames.clear();
    g_pendingReports.clear();
    const bool listed = ListTheDrawings();
    if (!listed || g_hNameList.empty()) {
        g_hNameList.clear();
        ShowError("No drawings in current directory, use file/open command");
        return;
    }
    const CSelectorLayout layout = Layout();
    const POINT at = SelectorPosition(layout, screenWidth, screenHeight);
    HWND hwnd = CreateWindowEx(0, kClassName, "Select Drawing", WS_POPUP | WS_CAPTION, at.x, at.y, layout.OuterWidth(),
                               layout.OuterHeight(), MainFrame());
    if (hwnd == nullptr) {
        g_hNameList.clear();
        ShowError("Can't Create Window");
        return;
    }
    // Stored before the buttons are made and the window is shown, because WM_DESTROY cleans up
    // only for this handle.
    g_hwndSelector = hwnd;
    g_hwndPrev = MakeButton("&Prev", 0, hwnd, kUnnumberedButton);
    g_hwndNext = MakeButton("&Next", 1, hwnd, kUnnumberedButton);
    g_hwndOK = MakeButton("OK", 2, hwnd, 1);
    g_hwndCancel = MakeButton("Cancel", 3, hwnd, 2);
    UpdatePageButtons();
    // This makes the selector behave as a modal window. It comes after the last early return, so
    // the error paths have no main frame to enable again.
    EnableWindow(MainFrame(), false);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    SetFocus(hwnd);
}
