#pragma once
// A small application on the framework for the tests: a text document, a
// scroll view and a frame with a status bar and a toolbar, plus commands
// that record which target ran them.

#include "platform/framework/ControlBars.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/ScrollView.h"
#include "platform/framework/WinApp.h"

#include <string>
#include <vector>

namespace fwtest {

inline constexpr unsigned kTemplateId = 900;
// Commands of the test targets.
inline constexpr unsigned kAllHandle = 41000;     // app, document, view and frame all handle it
inline constexpr unsigned kDocAndView = 41001;    // document and view handle it
inline constexpr unsigned kViewAndFrame = 41002;  // view and frame handle it
inline constexpr unsigned kDisabled = 41003;      // handled by the view, disabled by the document
inline constexpr unsigned kChecked = 41004;       // handled by the frame, checked by the view
inline constexpr unsigned kUnhandled = 41005;     // nobody handles it

// Who ran which command.
inline std::vector<std::string> g_ran;

class CTextDoc : public tansy::CDocument {
public:
    bool OnCommand(unsigned id) override;
    bool HasCommand(unsigned id) const override;
    bool OnUpdateCommand(tansy::CCmdUI& ui) override;
    void DeleteContents() override
    {
        m_text.clear();
        ++m_deleteCount;
    }
    // The file holds the text; "BAD" at the start is refused as the
    // drawing reader refuses a wrong tag.
    void Serialize(tansy::CArchive& ar) override;

    std::string m_text;
    int m_deleteCount = 0;
};

class CTestView : public tansy::CScrollView {
public:
    void OnDraw(tansy::CDC*) override {}
    bool OnCommand(unsigned id) override;
    bool HasCommand(unsigned id) const override;
    bool OnUpdateCommand(tansy::CCmdUI& ui) override;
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
};

class CTestFrame : public tansy::CFrameWnd {
public:
    int OnCreate() override;
    tansy::CStatusBar* GetMessageBar() override { return &m_status; }
    bool OnCommand(unsigned id) override;
    bool HasCommand(unsigned id) const override;
    bool OnUpdateCommand(tansy::CCmdUI& ui) override;
    tansy::CStatusBar m_status;
    tansy::CToolBar m_toolBar;
};

class CTestApp : public tansy::CWinApp {
public:
    CTestApp();
    bool InitInstance() override;
    bool OnCommand(unsigned id) override;
    bool HasCommand(unsigned id) const override;
};

void RegisterTestResources();

// Answers every message box with a fixed button and remembers the texts.
class CBoxRecorder {
public:
    explicit CBoxRecorder(int answer = tansy::IDOK);
    ~CBoxRecorder();
    CBoxRecorder(const CBoxRecorder&) = delete;
    CBoxRecorder& operator=(const CBoxRecorder&) = delete;
    int m_answer;
    std::vector<tansy::MessageBoxRequest> m_boxes;
};

// Answers file dialogs with a fixed result and remembers the requests.
class CFileDialogRecorder {
public:
    explicit CFileDialogRecorder(tansy::FileDialogResult result);
    ~CFileDialogRecorder();
    CFileDialogRecorder(const CFileDialogRecorder&) = delete;
    CFileDialogRecorder& operator=(const CFileDialogRecorder&) = delete;
    tansy::FileDialogResult m_result;
    std::vector<tansy::FileDialogRequest> m_requests;
};

}  // namespace fwtest
