#pragma once
// The application object: start-up, the message loop, the framework's
// profile with its recent-file list, the single-document template, help,
// and the application's framework commands (New, Open, Print Setup, the
// recent files, Exit). The program derives its own application from it.

#include "platform/core/CmdTarget.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/RecentFileList.h"

#include <memory>
#include <string>
#include <vector>

class QObject;

namespace tansy {

class CFrameWnd;

// The command line: a file to open, or nothing (a new document); "/p FILE"
// prints the file on the current printer and "/pt FILE PRINTER DRIVER PORT"
// on the printer named, and the program then ends.
class CCommandLineInfo {
public:
    enum Shell { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };
    Shell m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    // Arguments after the program name.
    virtual void ParseParam(const std::string& param, bool isFlag, bool isLast);
    virtual ~CCommandLineInfo() = default;
};

// Parses the program's arguments (without the program name): on this
// platform "/" starts a path, so only "-" options and the known print
// switches are flags. The file name becomes an absolute path.
void ParseCommandLineArgs(const std::vector<std::string>& args, CCommandLineInfo& info);

// WinHelp commands.
enum HelpCommand : unsigned { HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_FINDER = 0x000B };

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The program's arguments (without the program name), for ParseCommandLine.
    void SetArguments(std::vector<std::string> args) { m_args = std::move(args); }

    virtual bool InitInstance() { return true; }
    // The message loop; returns its exit code.
    virtual int Run();

    // The application's name (string 57344) and the framework profile's file
    // ("PIPWIK.INI": the program's name with ".INI", in the Windows directory).
    std::string m_pszAppName;
    std::string m_pszProfileName;
    // The framework's help file: the program's path with ".HLP".
    std::string m_pszHelpFilePath;
    CFrameWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1;
    // Pages print preview shows at once (0: its own choice).
    int m_nNumPreviewPages = 0;

    void Enable3dControlsStatic() {}
    // The recent-file list and "PreviewPages" of section "Settings".
    void LoadStdProfileSettings(unsigned maxRecentFiles = 4);
    void SaveStdProfileSettings();
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    void AddToRecentFileList(const std::string& path);

    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_template.get(); }

    // Shell: the drawing type with the desktop, and opening by a second start.
    void EnableShellOpen();
    // The files are compared (their icons encoded) once the main loop runs,
    // after the window has shown, so that the start is not kept waiting for
    // them; a run that ends before its loop writes them on its way out.
    void RegisterShellFileTypes(bool compatibility = false);
    // Whether a registration that changed something rebuilds the desktop's
    // MIME and application caches (tests that throw their home away say no).
    bool m_refreshShellCaches = true;
    // What the program is, in a few words, for the desktop entry's comment.
    std::string m_shellComment;
    // The folder a start from the desktop's menu runs in; empty: the desktop's choice.
    std::string m_shellWorkingDirectory;

    void ParseCommandLine(CCommandLineInfo& info) const;
    bool ProcessShellCommand(CCommandLineInfo& info);
    // "/p" and "/pt": opens the file and prints it without the dialog.
    // True when the page was printed.
    bool PrintFromShell(const CCommandLineInfo& info);
    // Set when the command line's print switch printed its page.
    bool m_printedFromShell = false;

    // Opens path in the document (after the save question); adds it to the
    // recent files when it opened. Returns the document or null.
    virtual CDocument* OpenDocumentFile(const std::string& path);

    // Help for the framework's help file; "Failed to launch help." when it
    // cannot be shown.
    void WinHelp(unsigned long data, unsigned command = HELP_CONTEXT);

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFilePrintSetup();
    void OnAppExit();
    // Recent file 1 to 4 of the File menu.
    void OnOpenRecentFile(unsigned id);
    void OnUpdateRecentFileMenu(CCmdUI& ui);
    void OnUpdateFileSave(CCmdUI& ui);

    // The main frame was closed: the frame and document go, the loop ends.
    void OnMainFrameClosed();

protected:
    bool OnCmdMsg(CCommandMsg& msg) override;

    // Shell hook: the program opens files handed over by a second start.
    virtual void OnShellOpen(const std::string& path);

private:
    static const CommandEntry<CWinApp> kMessageMap[];
    std::vector<std::string> m_args;
    std::unique_ptr<CSingleDocTemplate> m_template;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<class CInstanceServer> m_instanceServer;
    bool m_shellRegistrationPending = false;
    void WriteShellRegistration();
    // Owns the application's deferred work, which goes with it.
    std::unique_ptr<QObject> m_context;
};

// The one application object.
CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();

}  // namespace tansy
