#pragma once
// A small application on the framework for the tests: a text document, a
// scroll view and a frame with a status bar and a toolbar, plus commands
// that record which target ran them.

#include "platform/framework/ControlBars.h"
#include "platform/framework/ScrollView.h"
#include "platform/framework/WinApp.h"
#include "tests/support/DialogRecorders.h"

#include <string>
#include <vector>

namespace fwtest {

inline constexpr unsigned kTemplateId = 900;
// Commands of the test targets.
inline constexpr unsigned kAllHandle = 41000;    // view, document, frame and app all handle it
inline constexpr unsigned kDocFrameApp = 41001;  // document, frame and app handle it
inline constexpr unsigned kFrameAndApp = 41002;  // frame and app handle it
inline constexpr unsigned kDisabled = 41003;     // handled by the view, disabled by the document
inline constexpr unsigned kChecked = 41004;      // handled by the frame, checked by the view
inline constexpr unsigned kUnhandled = 41005;    // nobody handles it
inline constexpr unsigned kAppOnly = 41006;      // only the app handles it
inline constexpr unsigned kTwoUpdates = 41007;   // handled by the app; the view enables it, the document disables it

// Who ran which command.
inline std::vector<std::string> g_ran;

class CTextDoc : public tansy::CDocument {
public:
    void OnRan() { g_ran.push_back("doc"); }
    void OnUpdateDisable(tansy::CCmdUI& ui) { ui.Enable(false); }
    void DeleteContents() override
    {
        m_text.clear();
        ++m_deleteCount;
    }
    // The file holds the text; "BAD" at the start is refused as the
    // drawing reader refuses a wrong tag.
    void Serialize(tansy::CArchive& ar) override;
    // A ".txt" file stands for a kind of file that cannot hold all of a
    // document, as a bare picture cannot hold a drawing's dots.
    bool SavesWholeTo(const std::string& path) const override { return !path.ends_with(".txt"); }
    bool OpensAtOnce(const std::string& /*path*/) const override { return m_opensAtOnce; }

    std::string m_text;
    int m_deleteCount = 0;
    bool m_opensAtOnce = false;
    // Whether the last read ran under the wait cursor.
    bool m_readUnderWaitCursor = false;

protected:
    bool OnCmdMsg(tansy::CCommandMsg& msg) override;

private:
    static const tansy::CommandEntry<CTextDoc> kMessageMap[];
};

class CTestView : public tansy::CScrollView {
public:
    void OnDraw(tansy::CDC*) override {}
    void OnRan() { g_ran.push_back("view"); }
    void OnUpdateCheck(tansy::CCmdUI& ui) { ui.SetCheck(1); }
    void OnUpdateEnable(tansy::CCmdUI& ui) { ui.Enable(true); }
    void OnInitialUpdate() override
    {
        ++m_initialUpdates;
        CScrollView::OnInitialUpdate();
    }
    void InvalidateRect(const tansy::RECT* rect, bool erase) override
    {
        ++m_invalidations;
        CScrollView::InvalidateRect(rect, erase);
    }
    int m_initialUpdates = 0;
    int m_invalidations = 0;

protected:
    bool OnCmdMsg(tansy::CCommandMsg& msg) override;

private:
    static const tansy::CommandEntry<CTestView> kMessageMap[];
};

class CTestFrame : public tansy::CFrameWnd {
public:
    int OnCreate() override;
    tansy::CStatusBar* GetMessageBar() override { return &m_status; }
    void OnRan() { g_ran.push_back("frame"); }
    tansy::CStatusBar m_status;
    tansy::CToolBar m_toolBar;

protected:
    bool OnCmdMsg(tansy::CCommandMsg& msg) override;

private:
    static const tansy::CommandEntry<CTestFrame> kMessageMap[];
};

class CTestApp : public tansy::CWinApp {
public:
    CTestApp();
    bool InitInstance() override;
    void OnRan() { g_ran.push_back("app"); }

protected:
    bool OnCmdMsg(tansy::CCommandMsg& msg) override;

private:
    static const tansy::CommandEntry<CTestApp> kMessageMap[];
};

void RegisterTestResources();

// Message boxes and file dialogs are answered by the shared recorders.
using pwtest::CBoxRecorder;
using pwtest::CFileDialogRecorder;

}  // namespace fwtest
