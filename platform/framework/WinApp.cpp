/*
 * Carries the application from its constructor, which publishes the object and derives its file
 * names, through Run's event loop to the ordered teardown in the destructor. Files named on the
 * command line, chosen from the menu or handed over by a second start open through
 * OpenDocumentFile, which passes them to the document template and adds those that opened to the
 * recent list. Work that has to wait for the event loop hangs on m_context, so it goes when the
 * application does.
 */
#include "platform/framework/WinApp.h"

#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/core/CommandIds.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/Help.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Print.h"
#include "platform/framework/Resources.h"
#include "platform/shell/FileTypeRegistration.h"
#include "platform/shell/InstanceChannel.h"
#include "platform/sound/WaitWithoutInput.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cctype>

namespace tansy {
namespace {

CWinApp* g_app = nullptr;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Cuts at the first dot, not the last: "C:\GAMES\TOOL.V2.EXE" loses its folders and then gives
// "TOOL".
std::string ProgramBaseName()
{
    const std::string program = GetModuleFileName();
    const auto cut = program.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? program : program.substr(cut + 1);
    const auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The icon drawn at twice the detail, as a plain 64 x 64 image for the
// desktop's icon theme; null when the artwork has no such image.
QImage DoubledIcon(unsigned id)
{
    QImage doubled = LoadImageForScreen(ImageKind::icon, id, 2);
    if (doubled.devicePixelRatio() != 2) {
        return {};
    }
    // At ratio 2 the 64 x 64 pixels would count as a 32 x 32 image; the reset keeps the pixels and
    // changes only the stated size.
    doubled.setDevicePixelRatio(1);
    return doubled;
}

}  // namespace

bool WinHelp(QWidget* owner, const std::string& helpFile, unsigned command, unsigned long data)
{
    const std::string path =
        helpFile.find('/') == std::string::npos ? ProgramDataDirectoryHost() + "/" + helpFile : helpFile;
    return ShowHelp(owner, path, command, data);
}

void CCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool /*isLast*/)
{
    if (isFlag) {
        const std::string flag = Lower(param);
        if (flag == "p") {
            m_nShellCommand = FilePrint;
        } else if (flag == "pt") {
            m_nShellCommand = FilePrintTo;
        }
        // Other flags are dropped here, so that they are not taken for a file name.
        return;
    }
    // A plain argument is the file; after "/pt" the printer, its driver and
    // its port follow it.
    if (m_strFileName.empty()) {
        m_strFileName = param;
        // A print switch already seen is kept. If the file comes first, FileOpen is set and a
        // later switch overwrites it, so both orders work.
        if (m_nShellCommand != FilePrint && m_nShellCommand != FilePrintTo) {
            m_nShellCommand = FileOpen;
        }
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty()) {
        m_strPrinterName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty()) {
        m_strDriverName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.empty()) {
        m_strPortName = param;
    }
}

CWinApp::CWinApp() : m_context(std::make_unique<QObject>())
{
    g_app = this;
    // A frame's menu is drawn and handled in its window, as on the system
    // the programs were made for; handing it to a desktop's global menu
    // would also ask the session bus, at every start, whether there is one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    std::string base = ProgramBaseName();
    m_pszAppName = base;
    // Upper case is for the profile name only. A program Tool gets the name "Tool", the profile
    // "TOOL.INI" and a help path ending in "/Tool.HLP", which is why the base name is fetched
    // again below.
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::toupper(c); });
    m_pszProfileName = base + ".INI";
    m_pszHelpFilePath = ProgramDataDirectoryHost() + "/" + ProgramBaseName() + ".HLP";
}

// The order matters. The server goes first, so that no further path arrives. A registration still
// pending is written while the template it reads exists, and the documents close before the
// template is destroyed. g_app stays set until then, so code run by the closing can still call
// AfxGetApp.
CWinApp::~CWinApp()
{
    m_instanceServer.reset();
    if (m_shellRegistrationPending) {
        WriteShellRegistration();
    }
    if (m_template) {
        m_template->CloseAllDocuments();
    }
    m_template.reset();
    if (g_app == this) {
        g_app = nullptr;
    }
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CFrameWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int CWinApp::Run()
{
    const int code = QApplication::exec();
    SaveStdProfileSettings();
    return code;
}

void CWinApp::LoadStdProfileSettings(unsigned maxRecentFiles)
{
    m_recentFiles = std::make_unique<CRecentFileList>(maxRecentFiles, m_pszProfileName);
    m_recentFiles->ReadList();
    m_nNumPreviewPages = static_cast<int>(GetPrivateProfileInt("Settings", "PreviewPages", 0, m_pszProfileName));
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_recentFiles) {
        m_recentFiles->WriteList();
    }
    if (m_nNumPreviewPages != 0) {
        WritePrivateProfileString("Settings", "PreviewPages", std::to_string(m_nNumPreviewPages).c_str(),
                                  m_pszProfileName);
    }
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_recentFiles) {
        m_recentFiles->Add(path);
    }
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate)
{
    m_template = std::move(docTemplate);
}

// The name is read at this moment, so a program that changes m_pszAppName has to do it before this
// call.
void CWinApp::EnableShellOpen()
{
    m_instanceServer = std::make_unique<CInstanceServer>();
    m_instanceServer->Listen(m_pszAppName, [this](const std::string& path) { OnShellOpen(path); });
}

void CWinApp::OnShellOpen(const std::string& path)
{
    // Nor may it replace the drawing while a click's spoken label plays.
    if (IsWaitingWithoutInput()) {
        // The path is copied into the callback, since the reference may be gone by then. The call
        // starts over, so both conditions are tested again.
        RunOutsideWaits(m_context.get(), [this, path] { OnShellOpen(path); });
        return;
    }
    // While a dialog of the game is open the file waits: opening it then
    // would change the drawing under the dialog's feet.
    if (QApplication::activeModalWidget()) {
        // Tries again every 300 ms until no modal dialog is left.
        QTimer::singleShot(300, m_context.get(), [this, path] { OnShellOpen(path); });
        return;
    }
    if (m_pMainWnd && m_pMainWnd->GetMainWindow()) {
        QMainWindow* window = m_pMainWnd->GetMainWindow();
        window->raise();
        window->activateWindow();
    }
    OpenDocumentFile(path);
}

// Calls made before the timer fires collapse into one. The flag also tells the destructor that the
// write is still owed.
void CWinApp::RegisterShellFileTypes(bool /*compatibility*/)
{
    if (m_shellRegistrationPending) {
        return;
    }
    m_shellRegistrationPending = true;
    QTimer::singleShot(0, m_context.get(), [this] { WriteShellRegistration(); });
}

void CWinApp::WriteShellRegistration()
{
    // Cleared before the early returns, so the destructor does not repeat the write and a later
    // RegisterShellFileTypes can ask again.
    m_shellRegistrationPending = false;
    if (!m_template) {
        return;
    }
    FileTypeRegistration reg;
    reg.typeId = m_template->GetDocString(CSingleDocTemplate::regFileTypeId);
    reg.typeName = m_template->GetDocString(CSingleDocTemplate::regFileTypeName);
    reg.extension = m_template->GetDocString(CSingleDocTemplate::filterExt);
    reg.appName = m_template->GetDocString(CSingleDocTemplate::windowTitle);
    reg.comment = m_shellComment;
    reg.programPath = ProgramFileHost();
    reg.workingDirectory = m_shellWorkingDirectory;
    reg.appIcon = LoadImage(ImageKind::icon, m_template->GetResourceId());
    // The document icon is the program file's second icon, the next number.
    reg.documentIcon = LoadImage(ImageKind::icon, m_template->GetResourceId() + 1);
    reg.appIconSmall = LoadImage(ImageKind::smallIcon, m_template->GetResourceId());
    reg.documentIconSmall = LoadImage(ImageKind::smallIcon, m_template->GetResourceId() + 1);
    reg.appIconLarge = DoubledIcon(m_template->GetResourceId());
    reg.documentIconLarge = DoubledIcon(m_template->GetResourceId() + 1);
    if (reg.typeId.empty() || reg.extension.empty()) {
        return;
    }
    RegisterFileType(reg, DesktopDataHome(), m_refreshShellCaches);
}

void ParseCommandLineArgs(const std::vector<std::string>& args, CCommandLineInfo& info)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string lower = Lower(arg);
        // A path such as "/data/a.dat" stays a plain argument, while "/P" matches as well as "/p".
        // "/dde" counts as a flag so that ParseParam drops it instead of taking it for a file.
        const bool isFlag = (!arg.empty() && arg[0] == '-') || lower == "/p" || lower == "/pt" || lower == "/dde";
        info.ParseParam(isFlag ? arg.substr(1) : arg, isFlag, i + 1 == args.size());
    }
    if (!info.m_strFileName.empty()) {
        info.m_strFileName = QFileInfo(QString::fromStdString(info.m_strFileName)).absoluteFilePath().toStdString();
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    ParseCommandLineArgs(m_args, info);
}

// Returns whether the program should go on running. After a print it is false even on success, so
// m_printedFromShell is what tells a printed page from a failure.
bool CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        m_printedFromShell = PrintFromShell(info);
        // Printing from the shell ends the program once the page is out.
        return false;
    default:
        return true;
    }
}

bool CWinApp::PrintFromShell(const CCommandLineInfo& info)
{
    if (info.m_strFileName.empty() || OpenDocumentFile(info.m_strFileName) == nullptr || m_pMainWnd == nullptr) {
        return false;
    }
    CView* view = m_pMainWnd->GetActiveView();
    if (view == nullptr) {
        return false;
    }
    const std::string printer = info.m_nShellCommand == CCommandLineInfo::FilePrintTo ? info.m_strPrinterName : "";
    return view->PrintDirect(printer);
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path)
{
    if (!m_template) {
        return nullptr;
    }
    CDocument* doc = m_template->OpenDocumentFile(path.c_str());
    if (doc) {
        AddToRecentFileList(path);
    }
    return doc;
}

void CWinApp::WinHelp(unsigned long data, unsigned command)
{
    QWidget* owner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    // The qualification is needed because the member hides the free function of the same name. The
    // two take data and command in opposite order.
    if (!tansy::WinHelp(owner, m_pszHelpFilePath, command, data)) {
        const std::string text = LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
        ShowMessageBox(owner, text.empty() ? "Failed to launch help." : text, {}, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CWinApp::OnFileNew()
{
    if (m_template) {
        m_template->OpenDocumentFile(nullptr);
    }
}

void CWinApp::OnFileOpen()
{
    FileDialogRequest request;
    request.title = LoadString(AFX_IDS_OPENFILE).empty() ? "Open" : LoadString(AFX_IDS_OPENFILE);
    if (m_template) {
        // Built by appending: "*" + a temporary string makes GCC 12 at -O3
        // warn of an overlapping copy that cannot happen.
        std::string pattern = "*";
        pattern += m_template->GetDocString(CSingleDocTemplate::filterExt);
        request.filters.push_back(FileFilter{m_template->GetDocString(CSingleDocTemplate::filterName), pattern});
    }
    request.filters.push_back(FileFilter{"All Files (*.*)", "*.*"});
    const FileDialogResult result = ShowFileDialog(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, request);
    if (result.confirmed) {
        OpenDocumentFile(result.path);
    }
}

void CWinApp::OnFilePrintSetup()
{
    // A system that cannot load printing has no printer to set up.
    if (QPrinter* printer = AppPrinter()) {
        RunPageSetup(*printer, m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr);
    }
}

// The documents close while the loop is still running; quit then lets exec return, and Run saves
// the settings.
void CWinApp::OnMainFrameClosed()
{
    if (m_template) {
        m_template->CloseAllDocuments();
    }
    QApplication::quit();
}

const CommandEntry<CWinApp> CWinApp::kMessageMap[] = {
    {ID_FILE_NEW, &CWinApp::OnFileNew},
    {ID_FILE_OPEN, &CWinApp::OnFileOpen},
    {ID_FILE_SAVE, &CWinApp::OnFileSave, &CWinApp::OnUpdateFileSave},
    {ID_FILE_SAVE_AS, &CWinApp::OnFileSaveAs, &CWinApp::OnUpdateFileSave},
    {ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup},
    {ID_APP_EXIT, &CWinApp::OnAppExit},
    {CommandRange{ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4}, &CWinApp::OnOpenRecentFile, &CWinApp::OnUpdateRecentFileMenu},
};

bool CWinApp::OnCmdMsg(CCommandMsg& msg)
{
    return DispatchCommand(*this, kMessageMap, msg) || CCmdTarget::OnCmdMsg(msg);
}

void CWinApp::OnFileSave()
{
    if (CDocument* doc = m_template ? m_template->GetDocument() : nullptr) {
        DoFileSave(*doc);
    }
}

void CWinApp::OnFileSaveAs()
{
    if (CDocument* doc = m_template ? m_template->GetDocument() : nullptr) {
        DoSave(*doc, {});
    }
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd && m_pMainWnd->GetMainWindow()) {
        // Closing the window instead of quitting the loop leaves the window its chance to refuse.
        m_pMainWnd->GetMainWindow()->close();
    }
}

void CWinApp::OnOpenRecentFile(unsigned id)
{
    // ID_FILE_MRU_FILE2 gives 1. An id below the range would wrap to a huge unsigned value and
    // fail the bounds test.
    const unsigned index = id - ID_FILE_MRU_FILE1;
    if (!m_recentFiles || index >= m_recentFiles->Entries().size()) {
        return;
    }
    // Copied, because a successful open changes the list the entry lives in.
    const std::string path = m_recentFiles->Entries()[index];
    // An entry goes only when the open failed and the file is gone; a file that exists but could
    // not be opened keeps its place.
    if (!OpenDocumentFile(path) && !QFileInfo::exists(QString::fromStdString(path))) {
        m_recentFiles->Remove(index);
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI& ui)
{
    // With three entries, the first three ids give 0 to 2 and are enabled, while ID_FILE_MRU_FILE4
    // gives 3 and is not.
    ui.Enable(m_recentFiles && ui.m_nID - ID_FILE_MRU_FILE1 < m_recentFiles->Entries().size());
}

void CWinApp::OnUpdateFileSave(CCmdUI& ui)
{
    ui.Enable(m_template && m_template->GetDocument());
}

}  // namespace tansy
