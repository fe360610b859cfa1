#pragma once
// The one view of a drawing: a scrolling window that shows the document at
// a zoom. The class is split by concern across files named after it:
//   dotsView.cpp          construction, destruction, the window surface,
//                         the document's notifications and command routing
//   dotsViewSettings.cpp  the four settings kept in the settings file
//   dotsViewZoom.cpp      the zoom, its commands, the zoomed picture and
//                         the coordinate conversions
//   dotsViewPaint.cpp     erasing and painting
//   dotsViewPlay.cpp      play mode: clicks, the rubber band, hints, the prize
//   dotsViewLabels.cpp    the toolbar's label toggles and the highlight
//   dotsViewCreate.cpp    the create modes' mouse messages and what they share
//   dotsViewLayout.cpp    Dot Layout: adding, moving, editing and removing dots
//   dotsViewLines.cpp     Connecting Lines: curving segments, dragging handles
//   dotsViewDotProps.cpp  the Dot Properties dialog and applying it
//   dotsViewOptions.cpp   the Options command and applying the sheet
//   dotsViewClipboard.cpp Copy and Paste
//   dotsViewPrint.cpp     the printer's page mapping

#include "applogic/AppSettings.h"
#include "model/dotsDoc.h"
#include "platform/framework/ScrollView.h"
#include "platform/gdi/PainterDC.h"
#include "resources/ResourceIds.h"
#include "view/DrawingBackground.h"
#include "view/DrawingPainter.h"

#include <QImage>
#include <QPointer>

#include <memory>

#include "platform/gdi/SurfaceWidget.h"

class CDotPropsDlg;
class COptions;

// The view keeps its settings in the application's settings file and
// section (kIniFile, kAppSection), beside the application's own keys.
inline constexpr char kKeyLabelType[] = "type";
inline constexpr char kKeyHighlight[] = "hlight";
inline constexpr char kKeyPatternBack[] = "tnback";
inline constexpr char kKeyPerfectFit[] = "perf_fit";

class CdotsView : public tansy::CScrollView {
public:
    // Values of m_currentDot besides a dot's index (the play rules' own).
    static constexpr int kNoDot = ::kNoDot;
    static constexpr int kDrawingDone = ::kDrawingDone;
    static constexpr int kMinZoom = 25;
    static constexpr int kMaxZoom = 400;
    // The spoken hint of play mode, and the wait before Dot Properties opens.
    static constexpr unsigned kFindTimer = 1;
    static constexpr unsigned kDotPropsTimer = 2;
    // Tells of a picture whose rows were lost, once the paint is over.
    static constexpr unsigned kPictureLossTimer = 3;

    // Reads the four settings.
    CdotsView();
    // Writes the four settings back.
    ~CdotsView() override;

    CdotsDoc* GetDocument() const;

    // Geometry and zoom.
    // A zoom command id, or -1 to render the zoomed picture again at the
    // current zoom. True when a zoomed picture was rendered.
    bool SetZoom(int command);
    tansy::POINT WindowToDrawing(tansy::POINT p) const;
    tansy::POINT DrawingToPicture(tansy::POINT p) const;
    tansy::POINT PictureToDrawing(tansy::POINT p) const;
    tansy::RECT DrawingToWindow(tansy::RECT r) const;
    // The size scrolled over: the picture's at the zoom, or 100 x 100 without one.
    tansy::SIZE DrawingExtent() const;
    // Whether the zoomed picture is yet to be rendered at the zoom: a new
    // picture fitted to the window is rendered at its first paint.
    bool ZoomedPicturePending() const { return m_zoomedPicturePending; }

    void OnUpdate(long hint) override;
    void OnInitialUpdate() override;

    // Commands, each with its row in the message map (dotsView.cpp).
    void OnViewFitInWindow();
    void OnViewActualSize();
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnUpdateViewZoomIn(tansy::CCmdUI& ui);
    void OnUpdateViewZoomOut(tansy::CCmdUI& ui);
    void OnViewNumberDots();
    void OnViewLetterDots();
    void OnViewHighlightNext();
    void OnUpdateViewNumberDots(tansy::CCmdUI& ui);
    void OnUpdateViewLetterDots(tansy::CCmdUI& ui);
    void OnUpdateViewHighlightNext(tansy::CCmdUI& ui);
    void OnUpdateAlwaysEnabled(tansy::CCmdUI& ui);

    // Painting.
    bool OnEraseBkgnd(tansy::CDC* dc) override;
    void OnDraw(tansy::CDC* dc) override;
    void DrawDots(tansy::CDC* dc, CdotsDoc* doc);
    // The dot that the highlight marks; may lie outside the dots.
    int NextDotToHighlight(int current) const;

    // Printing (dotsViewPrint.cpp): the printer's page mapping, set up
    // before a page is drawn; printInfo is null when OnDraw asks.
    bool OnPreparePrinting(tansy::CPrintInfo* printInfo) override;
    void OnBeginPrinting(tansy::CDC* dc, tansy::CPrintInfo* printInfo) override;
    void OnEndPrinting(tansy::CDC* dc, tansy::CPrintInfo* printInfo) override;

    // The clipboard (dotsViewClipboard.cpp).
    void OnEditCopy();
    void OnUpdateEditCopy(tansy::CCmdUI& ui);
    void OnEditPaste();

    // The window's pixels. Drawing on a client context shows at once.
    void InvalidateRect(const tansy::RECT* rect, bool erase = true) override;
    void UpdateWindow() override;
    std::unique_ptr<tansy::CPainterDC> GetClientDC();
    tansy::CWindowSurface* GetSurface() const;

    // Play mode (dotsViewPlay.cpp).
    void OnLButtonDown(unsigned flags, tansy::POINT point) override;
    void OnLButtonUp(unsigned flags, tansy::POINT point) override;
    void OnMouseMove(unsigned flags, tansy::POINT point) override;
    void OnTimer(unsigned id) override;
    // An arrow key moves the mouse pointer by one pixel; every key keeps it
    // inside the client area.
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    bool OnSetCursor() override;
    void OnShowCompleted();
    void OnEditClear();
    void OnEditUndo();
    // The pencil over the whole view in play mode, the arrow otherwise.
    void UpdatePlayCursor();

    // Create modes (dotsViewCreate.cpp, dotsViewLayout.cpp, dotsViewLines.cpp).
    void OnRButtonDown(unsigned flags, tansy::POINT point) override;
    void OnRButtonUp(unsigned flags, tansy::POINT point) override;
    void OnRButtonDblClk(unsigned flags, tansy::POINT point) override;
    // Runs Dot Properties on dot (the dot m_currentDot names); true when
    // the dialog was closed with OK, after its values were applied.
    bool EditDotProperties(CDot* dot);
    // WM_APPLYDOTPROPS: the open dialog's values go into the dot.
    tansy::LRESULT ApplyDotProps();
    // The Dot Properties dialog while it is open, else none.
    CDotPropsDlg* GetDotPropsDlg() const { return m_pDotPropsDlg.get(); }
    // The Options command (dotsViewOptions.cpp): runs the sheet and applies
    // it after OK. Apply reaches ApplyOptions through WM_APPLYOPTIONS.
    void OnEditOptions();
    // Takes every value of the open sheet into the view, the document and
    // the application, then repaints; nothing without a sheet. Returns 0.
    tansy::LRESULT ApplyOptions();
    // The option dialogs' private messages (WM_APPLYOPTIONS, WM_APPLYDOTPROPS).
    tansy::LRESULT WindowProc(unsigned message, tansy::WPARAM wParam, tansy::LPARAM lParam) override;

    // Persistent settings (the settings file's "type", "hlight", "tnback", "perf_fit").
    int m_labelType = kLabelNumbers;
    // Flags as the settings file holds them: any nonzero value is on, and
    // the value read is the value written back.
    int m_highlightNext = 0;
    int m_patternBack = 1;
    int m_perfectFit = 0;

    int m_zoom = 100;
    bool m_zoomedPicturePending = false;
    // Play state (play mode adds the handlers that change it).
    int m_currentDot = kNoDot;
    tansy::POINT m_rubberEnd{-1, -1};
    bool m_showCompleted = false;
    bool m_leftDown = false;
    // Create state: the pick of Dot Layout, and the handle of Connecting Lines.
    bool m_labelGrabbed = false;
    bool m_dragging = false;
    tansy::POINT m_dragStart{0, 0};
    int m_dragHandle = 0;
    // A right click on a dot opens Dot Properties once the time for a
    // double click has passed, so that a double click can remove the dot
    // instead; this is the dot waiting, or kNoDot.
    int m_propsPending = kNoDot;
    // The Options sheet while it is open.
    std::unique_ptr<COptions> m_pOptionsSheet;
    // Repaint rectangles of a click are widened by this many line widths.
    int m_invalidateMargin = 8;

protected:
    QWidget* CreateClientWidget(QWidget* parent) override;
    bool OnCmdMsg(tansy::CCommandMsg& msg) override;

private:
    static const tansy::CommandEntry<CdotsView> kMessageMap[];
    // SetZoom, with the render of the zoomed picture left to the first
    // paint when renderNow is false.
    bool ApplyZoom(int command, bool renderNow);
    void RenderPendingZoomedPicture();
    void OnPlayClick(tansy::POINT p);
    // Step 5 of a click: a chain start moves the highlight away from the dot that had it.
    void InvalidateChainStartHighlight(tansy::CDC& dc, const PlayClick& click);
    void SayConnectedDot(const CDot& dot);
    void InvalidateClick(tansy::CDC& dc, int k, int cur);
    void MoveRubberBand(tansy::POINT point);
    tansy::RECT DotBoundsInWindow(tansy::CDC& dc, CDot& dot);
    // Repaints dot index with room for its highlight ring (none: nothing).
    void InvalidateHighlightOf(tansy::CDC& dc, int index);
    // A context that draws nowhere, with the label font of the current zoom,
    // for measuring labels.
    std::unique_ptr<tansy::CPainterDC> GetMeasuringDC();

    void OnLayoutClick(tansy::POINT p);
    void OnLayoutRButtonDown(tansy::POINT p);
    void OnLayoutMouseMove(unsigned flags, tansy::POINT p);
    void OnLayoutRButtonUp();
    void OnLayoutRButtonDblClk(tansy::POINT p);
    void OpenPendingDotProps();
    void TellOfPictureLoss();
    void CancelPendingDotProps();
    void OnLinesClick(tansy::POINT p);
    // False when the press found no handle and was answered with the beep.
    bool OnLinesRButtonDown(tansy::POINT p);
    void OnLinesMouseMove(tansy::POINT p);
    void OnLinesRButtonUp();
    // The picture's size at 100 %: where dots and handles may go.
    tansy::SIZE PictureExtent() const;
    void InvalidateDot(tansy::CDC& dc, int index);

    void ReadSettings();
    void WriteSettings() const;
    // A label toggle was pressed: labels of that kind, or none when they showed.
    void ToggleLabelType(int pressed);
    int ZoomForCommand(int command) const;
    int FitZoom() const;
    void ShowZoomInStatusBar() const;
    CPaintState PaintState() const;
    // The clipboard's picture as a bitmap for the drawing, or null with
    // refusal saying why (empty when the clipboard holds no picture).
    std::unique_ptr<tansy::CBitmap> PictureFromClipboard(std::string& refusal);

    QPointer<tansy::CSurfaceWidget> m_surfaceWidget;
    QImage m_noSurface;
    std::unique_ptr<CDotPropsDlg> m_pDotPropsDlg;
};
