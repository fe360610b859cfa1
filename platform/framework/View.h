#pragma once
// The view: a child window of the frame that shows the document. It is a
// command target (routed after the application and the document), a view of the
// document (OnUpdate, OnInitialUpdate) and a window with the paint and mouse
// handlers that the game's view overrides.
//
// The view's client area is a widget that the view makes with
// CreateClientWidget: the drawing layer's window surface for the game's view,
// which paints by calling the view's OnEraseBkgnd, OnPrepareDC and OnDraw.
// The framework only places that widget and turns its mouse and size events
// into the handlers below.

#include "platform/core/CmdTarget.h"
#include "platform/core/DeviceContext.h"
#include "platform/core/Document.h"
#include "platform/framework/Wnd.h"

#include <memory>

class QPrinter;
class QWidget;

namespace tansy {

class CFrameWnd;
class CViewEventFilter;
struct CPrintInfo;

class CView : public CWnd, public CCmdTarget, public CDocumentView {
public:
    CView();
    ~CView() override;

    // Creates the view's windows inside parent. Returns false on failure.
    virtual bool Create(QWidget* parent, CFrameWnd* frame);
    // The outermost widget of the view (with scroll bars for a scroll view),
    // which the frame places in its client area.
    QWidget* GetOuterWidget() const { return m_outer; }

    CDocument* GetDocument() const { return m_pDocument; }
    // Joins the view to its document (the template does this once).
    void SetDocument(CDocument* document);
    CFrameWnd* GetParentFrame() const { return m_pFrame; }

    // Painting, called by the client widget. OnEraseBkgnd returns true when
    // it erased; OnPrepareDC readies a device context for drawing
    // coordinates (a scroll view moves its origin by the scroll position).
    virtual void OnDraw(CDC* dc) = 0;
    virtual bool OnEraseBkgnd(CDC* /*dc*/) { return false; }
    virtual void OnPrepareDC(CDC* /*dc*/) {}

    // The document's notifications. The default OnUpdate repaints the whole
    // client area; the default OnInitialUpdate is OnUpdate with hint 0.
    void OnUpdate(long hint) override;
    void OnInitialUpdate() override;

    // Mouse and size messages, in client coordinates.
    virtual void OnLButtonDown(unsigned /*flags*/, POINT /*point*/) {}
    virtual void OnLButtonUp(unsigned /*flags*/, POINT /*point*/) {}
    virtual void OnLButtonDblClk(unsigned /*flags*/, POINT /*point*/) {}
    virtual void OnRButtonDown(unsigned /*flags*/, POINT /*point*/) {}
    virtual void OnRButtonUp(unsigned /*flags*/, POINT /*point*/) {}
    // The press of a second quick click arrives as a double click instead.
    virtual void OnRButtonDblClk(unsigned /*flags*/, POINT /*point*/) {}
    virtual void OnMouseMove(unsigned /*flags*/, POINT /*point*/) {}
    virtual void OnSize(int /*cx*/, int /*cy*/) {}

    // Commands the framework itself answers for every view: printing is not
    // offered until a view supports it.
    void OnUpdateFilePrint(CCmdUI& ui);

    // The print flow (ViewPrint.cpp). A view that prints routes Print,
    // print without the dialog and Print Preview to these; they call the
    // overrides below around one page, which OnPrint draws with OnDraw.
    // A printer that fails gets the framework's message.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // Prints without the dialog to the printer named (empty: the current
    // one); false when nothing was printed.
    bool PrintDirect(const std::string& printerName);
    virtual bool OnPreparePrinting(CPrintInfo* /*info*/) { return false; }
    // Runs the print dialog unless the job is direct or a preview.
    bool DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}

protected:
    bool OnCmdMsg(CCommandMsg& msg) override;
    // The view window is the client area with the scroll bars around it.
    QWidget* GetWindowArea() const override;
    // Makes the widget of the client area. The default is a plain widget
    // that paints nothing; the game's view returns its window surface.
    virtual QWidget* CreateClientWidget(QWidget* parent);
    // Lets a subclass put more widgets around the client area; the default
    // returns the client widget itself.
    virtual QWidget* CreateOuterWidget(QWidget* parent);
    // Called by CreateOuterWidget implementations to make the client widget.
    QWidget* MakeClientWidget(QWidget* parent);
    // Draws the one page on the printer; false when the printer failed.
    bool PrintPage(QPrinter& printer, CPrintInfo& info);

    // A mouse wheel turned over the client area (eighths of a degree).
    virtual void OnMouseWheel(int /*deltaX*/, int /*deltaY*/) {}

private:
    static const CommandEntry<CView> kMessageMap[];
    friend class CViewEventFilter;
    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    QWidget* m_outer = nullptr;
    std::unique_ptr<CViewEventFilter> m_filter;
};

}  // namespace tansy
