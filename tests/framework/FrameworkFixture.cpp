/*
 * Builds the small application that the framework tests drive. CTestApp's constructor registers
 * the strings, menu, accelerators and toolbar, and InitInstance then uses them through a document
 * template that creates the document, frame and view. Each of these four classes looks a command
 * up in its own message map first and passes it to its base class if nothing there takes it.
 * Handlers add their target's name to the shared g_ran, so a test can see who ran a command.
 */
#include "tests/framework/FrameworkFixture.h"

#include "platform/core/CommandIds.h"
#include "platform/framework/Resources.h"

#include <QApplication>
#include <QCursor>
#include <Qt>

using namespace tansy;

namespace fwtest {

// An entry holds a command, its handler and an optional update handler. A null handler means that
// the document affects the command's state but does not run it: kDisabled is run by the view and
// greyed here.
const CommandEntry<CTextDoc> CTextDoc::kMessageMap[] = {
    {kAllHandle, &CTextDoc::OnRan},
    {kDocFrameApp, &CTextDoc::OnRan},
    {kDisabled, nullptr, &CTextDoc::OnUpdateDisable},
    {kTwoUpdates, nullptr, &CTextDoc::OnUpdateDisable},
};

// The order matters: the own map is tried first, and || calls the base class only when no entry
// took the message.
bool CTextDoc::OnCmdMsg(CCommandMsg& msg)
{
    return DispatchCommand(*this, kMessageMap, msg) || CDocument::OnCmdMsg(msg);
}

void CTextDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(m_text);
        return;
    }
    // Recorded while the read is in progress, because the cursor is gone again by the time
    // OpenDocumentFile returns.
    m_readUnderWaitCursor = QApplication::overrideCursor() != nullptr &&
                            QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    m_text = ar.ReadString(1000);
    // rfind with position 0 tests for the prefix only. The throw comes after m_text was filled, so
    // a refused file leaves text behind for the framework to clear.
    if (m_text.rfind("BAD", 0) == 0) {
        throw CArchiveException(CArchiveException::generic);
    }
}

// kTwoUpdates is enabled here and disabled by the document, while its handler is in the
// application, so the result shows whose update counts.
const CommandEntry<CTestView> CTestView::kMessageMap[] = {
    {kAllHandle, &CTestView::OnRan},
    {kDisabled, &CTestView::OnRan},
    {kChecked, nullptr, &CTestView::OnUpdateCheck},
    {kTwoUpdates, nullptr, &CTestView::OnUpdateEnable},
};

bool CTestView::OnCmdMsg(CCommandMsg& msg)
{
    return DispatchCommand(*this, kMessageMap, msg) || CScrollView::OnCmdMsg(msg);
}

// A result of -1 reports that a bar could not be created, 0 that the frame is complete.
int CTestFrame::OnCreate()
{
    if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(kTemplateId)) {
        return -1;
    }
    if (!m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_status.SetIndicators({ID_SEPARATOR, 59395})) {
        return -1;
    }
    // The new flags are added to the current style, which keeps the CBRS_LEFT side given at
    // creation.
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // Both the toolbar and the frame have to allow docking before the bar is docked.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
}

const CommandEntry<CTestFrame> CTestFrame::kMessageMap[] = {
    {kAllHandle, &CTestFrame::OnRan},
    {kDocFrameApp, &CTestFrame::OnRan},
    {kFrameAndApp, &CTestFrame::OnRan},
    {kChecked, &CTestFrame::OnRan},
};

bool CTestFrame::OnCmdMsg(CCommandMsg& msg)
{
    return DispatchCommand(*this, kMessageMap, msg) || CFrameWnd::OnCmdMsg(msg);
}

CTestApp::CTestApp()
{
    // The resources must be registered before InitInstance, which creates the template and frame
    // that look them up by id. Each new CTestApp registers the same ids again.
    RegisterTestResources();
    m_pszAppName = "fwtest";
}

bool CTestApp::InitInstance()
{
    LoadStdProfileSettings(4);
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        kTemplateId, [] { return std::make_unique<CTextDoc>(); }, [] { return std::make_unique<CTestFrame>(); },
        [] { return std::make_unique<CTestView>(); }));
    // Creates the first document, frame and view through the factories above, so the template has
    // to be added first. A main window afterwards is the sign of success.
    OnFileNew();
    return m_pMainWnd != nullptr;
}

const CommandEntry<CTestApp> CTestApp::kMessageMap[] = {
    {kAllHandle, &CTestApp::OnRan},
    {kDocFrameApp, &CTestApp::OnRan},
    {kFrameAndApp, &CTestApp::OnRan},
    {kAppOnly, &CTestApp::OnRan},
    {kTwoUpdates, &CTestApp::OnRan},
};

bool CTestApp::OnCmdMsg(CCommandMsg& msg)
{
    return DispatchCommand(*this, kMessageMap, msg) || CWinApp::OnCmdMsg(msg);
}

void RegisterTestResources()
{
    // The parts are separated by newlines and found by position, so the empty second part must
    // stay. It is the document name, and a new document is titled "Untitled" without it.
    RegisterString(kTemplateId, "Tester\n\nTester\nTest Files (*.tst)\n.TST\nTester.Document\nTester Document");
    RegisterString(AFX_IDS_IDLEMESSAGE, "For Help, press F1");
    RegisterString(59395, "888");
    RegisterString(kDisabled, "A disabled command\nDisabled");
    RegisterString(kAllHandle, "Everyone handles this\nEveryone");
    RegisterMenu(kTemplateId, {
                                  {"&File",
                                   0,
                                   {{"&New\tCtrl+N", ID_FILE_NEW, {}},
                                    {"&Save", ID_FILE_SAVE, {}},
                                    MenuItem::Separator(),
                                    {"Recent File", ID_FILE_MRU_FILE1, {}},
                                    MenuItem::Separator(),
                                    {"E&xit", ID_APP_EXIT, {}}}},
                                  {"&Test",
                                   0,
                                   {{"&All", kAllHandle, {}},
                                    {"&Disabled\tCtrl+D", kDisabled, {}},
                                    {"&Checked", kChecked, {}},
                                    {"&Unhandled", kUnhandled, {}},
                                    {"&Toolbar", ID_VIEW_TOOLBAR, {}}}},
                              });
    // The key text in a menu label is display only; the shortcut works through this table, so the
    // two have to be kept in step.
    RegisterAccelerators(kTemplateId, {{Qt::Key_N, FCONTROL, ID_FILE_NEW},
                                       {Qt::Key_D, FCONTROL, kDisabled},
                                       {Qt::Key_A, FCONTROL, kAllHandle},
                                       {Qt::Key_X, FCONTROL, kUnhandled}});
    RegisterToolBar(kTemplateId, ToolBarResource{30, 30, kTemplateId, {kAllHandle, 0, kDisabled}});
}

}  // namespace fwtest
