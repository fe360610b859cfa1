/*
 * Ties the program together, from start-up through the message loop to the writing of settings at
 * the end. The constructor registers resources and makes this object the current settings;
 * InitInstance then loads the stored values, sets up the selector and document template, and
 * processes the command line. Commands arrive through a message map and mostly end in
 * OpenDocumentFile, with the open kind set beforehand. The destructor undoes the registrations, so
 * no global pointer is left to a dead object.
 */
#include "app/PipwikApp.h"

#include "app/AboutDlg.h"
#include "applogic/Cues.h"
#include "applogic/DrawingsFolder.h"
#include "app/MainFrame.h"
#include "app/PipwikResources.h"
#include "model/dotsDoc.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/CommandIds.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/Help.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Resources.h"
#include "platform/ui/WindowWidget.h"
#include "selector/DrawingSelector.h"
#include "selector/SelectorHost.h"

#include <QMainWindow>

#include <ctime>
#include <filesystem>


using namespace tansy;

namespace {

constexpr unsigned long kHowToPlayTopic = 0x30000;

// The selector sees the application through this: its main frame, its open
// kind and its open.
class CAppSelectorHost final : public CSelectorHost {
public:
    explicit CAppSelectorHost(CPipwikApp& app) : m_app(app) {}
    HWND MainFrame() const override
    {
        // Null while there is no main window.
        return m_app.m_pMainWnd ? WindowFromWidget(m_app.m_pMainWnd->GetMainWindow()) : nullptr;
    }
    void SetOpenKind(int kind) override { m_app.m_openKind = kind; }
    void OpenDocumentFile(const std::string& path) override { m_app.OpenDocumentFile(path); }

private:
    CPipwikApp& m_app;
};

}  // namespace

// Gives null when there is no application object or when it is of another class, so callers have
// to check.
CPipwikApp* GetPipwikApp()
{
    return dynamic_cast<CPipwikApp*>(AfxGetApp());
}

CPipwikApp::CPipwikApp(ViewFactory makeView) : m_makeView(std::move(makeView))
{
    // The tables must be registered before the title is loaded from them on the next line.
    RegisterPipwikResources();
    m_pszAppName = LoadString(AFX_IDS_APP_TITLE);
    SetDefaultMessageBoxCaption(m_pszAppName);
    SetHelpWindowTitle("Pipwik Help");
    m_shellComment = "Connect the dots and open Pipwik Document files";
    // From here on AppSettings() returns this object, still holding its defaults until
    // InitInstance calls Load.
    SetAppSettings(this);
}

CPipwikApp::~CPipwikApp()
{
    // The main window goes first, as at the end of a run: the view writes
    // its settings before the application writes its own.
    if (GetDocTemplate()) {
        GetDocTemplate()->CloseAllDocuments();
    }
    // Settings are written only when they were read: a run that ended
    // before start-up read them must not replace them by the defaults.
    if (m_settingsLoaded) {
        Save();
    }
    // The selector's pointer is cleared here because the host itself is destroyed with the
    // members, after this body.
    if (m_selectorHost) {
        SetSelectorHost(nullptr);
    }
    SetAppSettings(nullptr);
}

bool CPipwikApp::InitInstance()
{
    Enable3dControlsStatic();
    LoadStdProfileSettings(4);

    Load();
    // Set only after Load, as the destructor takes it as leave to write the profile.
    m_settingsLoaded = true;

    RegisterSelectorClass();
    m_selectorHost = std::make_unique<CAppSelectorHost>(*this);
    SetSelectorHost(m_selectorHost.get());

    // The template keeps factories rather than objects. The early read is handed over inside the
    // document factory, so UseEarlyRead has to be called before the document is made.
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME,
        [this] {
            auto doc = std::make_unique<CdotsDoc>();
            doc->UseEarlyRead(m_earlyRead);
            return doc;
        },
        [] { return std::make_unique<CMainFrame>(); }, m_makeView));

    EnableShellOpen();
    // A start from the desktop's menu opens in the drawings that came with
    // the game, so that Next Drawing finds them.
    m_shellWorkingDirectory = ShippedDrawingsFolder(tansy::ProgramDirectoryHost());
    RegisterShellFileTypes(true);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    m_nCmdShow = SW_SHOWMAXIMIZED;
    // On false, main skips Run and exits with 0 if m_printedFromShell is set, otherwise with 1.
    if (!ProcessShellCommand(cmdInfo)) {
        return false;
    }

    PlayCue("PWKWELC", kCueAsync);
    m_pMainWnd->DragAcceptFiles();

    // Seeded before the first OnNextDrawing below; the clock counts whole seconds, so two starts
    // within one second get the same seed.
    tansy::srand(static_cast<unsigned>(std::time(nullptr)));

    if (cmdInfo.m_strFileName.empty()) {
        OnNextDrawing();
    }
    return true;
}

// Opens the help topic, runs the message loop, then names the same topic again and plays the
// parting cue. The loop's exit code is kept aside and returned last.
int CPipwikApp::Run()
{
    WinHelp(kHowToPlayTopic, HELP_CONTEXT);
    const int code = CWinApp::Run();
    tansy::WinHelp(nullptr, "pipwik.hlp", HELP_CONTEXT, kHowToPlayTopic);
    PlayCue("BYE", kCueWait);
    return code;
}

const CommandEntry<CPipwikApp> CPipwikApp::kMessageMap[] = {
    {ID_APP_ABOUT, &CPipwikApp::OnAppAbout},
    {ID_FILE_OPEN, &CPipwikApp::OnFileOpen},
    {ID_NEXT_DRAWING, &CPipwikApp::OnNextDrawing, &CPipwikApp::OnUpdateAlwaysEnabled},
    {ID_SELECT_DRAWING, &CPipwikApp::OnSelectDrawing, &CPipwikApp::OnUpdateAlwaysEnabled},
};

bool CPipwikApp::OnCmdMsg(CCommandMsg& msg)
{
    // The application's own table is tried first; the base class sees only what that table did not
    // handle.
    return DispatchCommand(*this, kMessageMap, msg) || CWinApp::OnCmdMsg(msg);
}

void CPipwikApp::OnUpdateAlwaysEnabled(CCmdUI& ui)
{
    ui.Enable(true);
}

void CPipwikApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd ? m_pMainWnd->GetMainWindow() : nullptr);
    about.DoModal();
}

void CPipwikApp::OnFileOpen()
{
    FileDialogRequest request;
    request.open = true;
    request.title = LoadString(AFX_IDS_OPENFILE);
    request.filters = {
        {"Pipwik Files (*.PWK)", "*.PWK"},
        {"Bitmaps (*.BMP;*.DIB)", "*.BMP;*.DIB"},
        {"GIF (*.GIF)", "*.GIF"},
        {"All Files (*.*)", "*.*"},
    };
    request.filterIndex = 1;
    const FileDialogResult result = ShowFileDialog(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, request);
    if (!result.confirmed) {
        return;
    }
    // The filters above must stay in the order of the open kinds, counted from 1: choosing GIF
    // gives 3, which is kOpenGif. A cancelled dialog has already returned, so it changes neither
    // the kind nor the picker.
    m_openKind = result.filterIndex;
    OpenDocumentFile(result.path);
    m_picker.Forget();
}

void CPipwikApp::OnNextDrawing()
{
    std::error_code error;
    const std::string dir = std::filesystem::current_path(error).string();
    // An unreadable working directory and a directory without a drawing both give an empty name,
    // and so the same message. The open kind is then left as it was.
    const auto name = error ? std::nullopt : m_picker.PickDrawing(dir);
    if (!name) {
        ShowMessageBox(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr,
                       "No drawings in current directory, use file/open command", "Error", MB_OK | MB_ICONHAND);
        return;
    }
    m_openKind = kOpenDrawing;
    OpenDocumentFile(dir + "/" + *name);
}

void CPipwikApp::OnSelectDrawing()
{
    ShowDrawingSelector();
}
