/*
 * Runs the installer's three modal dialogs from templates built in code. Each Run function passes
 * a template and its dialog procedure to DialogBoxParam and returns the number that the procedure
 * gives to EndDialog. The disk prompt and the copy error receive their arguments through
 * file-level variables, which are filled before the dialog opens because WM_INITDIALOG reads them.
 * All three procedures call CentreDialog on opening, and that call also swaps in the script's
 * texts.
 */
#include "installer/InstallDialogs.h"

#include "installer/InstallWindow.h"
#include "installer/InstallerState.h"
#include "installer/SetupScript.h"
#include "installer/StringTable.h"
#include "installer/TextSubstitution.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"
#include "resources/installer/InstallerArt.h"

#include <algorithm>
#include <cctype>
#include <string>

using namespace tansy;

namespace {

constexpr int kIdEdit = 210;
constexpr int kIdDiskLabel = 211;
constexpr int kIdInstallAudio = 1000;
constexpr int kIdMessage = 4001;
constexpr int kIdRetry = 201;
constexpr int kIdIgnore = 202;
constexpr int kIdExit = 200;
// Results for EndDialog, not control ids. They run opposite to IDOK (1) and IDCANCEL (2), so the
// two sets must not be mixed.
constexpr int kDiskPromptOk = 2;
constexpr int kDiskPromptCancel = 1;

constexpr unsigned kDialogStyle = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr unsigned kTab = WS_TABSTOP;

// What the disk prompt and the error dialog show while they are open.
struct DiskPromptRequest {
    const char* label;
    char* directory;
    std::size_t size;
};
// Holds the caller's pointers, not copies: label and directory must stay valid until the dialog
// closes, and directory is also where OK writes its answer.
DiskPromptRequest g_diskPrompt{};
const char* g_copyErrorMessage = "";

std::string Upper(std::string text)
{
    // The unsigned char parameter keeps characters above 127 from reaching toupper as negative
    // numbers, which it does not accept.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

int CommandId(WPARAM wParam)
{
    // The high word of wParam carries the notification code, so comparing the whole value would
    // miss some commands.
    return LOWORD(wParam);
}

bool DestinationDlgProc(CDialogBox& dialog, unsigned message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        CentreDialog(dialog);
        CheckDlgButton(dialog, kIdInstallAudio, BST_CHECKED);
        char defaultDir[kValueSize];
        LookupDottedName(FindText(kTextDefaultDirName), defaultDir, sizeof defaultDir);
        // The field takes capitals only, what it is given as well as what
        // is typed, and no more than the destination can hold.
        const std::string shown = Upper(defaultDir).substr(0, kDestinationDirSize - 1);
        // 65 - 1 = 64 characters, which leaves room in DestinationDir for the terminating null.
        LimitEditText(dialog, kIdEdit, static_cast<int>(kDestinationDirSize - 1));
        SetDlgItemText(dialog, kIdEdit, shown);
        SetDlgItemFocus(dialog, kIdEdit);
        // Start and end are both the text's length, so nothing is selected and typing adds to the
        // default directory instead of replacing it.
        SetEditSelection(dialog, kIdEdit, static_cast<int>(shown.size()), static_cast<int>(shown.size()));
        // By the Windows convention, false keeps the focus that was just set here.
        return false;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    if (CommandId(wParam) == IDOK) {
        // The box asks whether to install audio and the flag says the opposite: a checked box
        // gives SkipAudio = false.
        SkipAudio = IsDlgButtonChecked(dialog, kIdInstallAudio) != BST_CHECKED;
        CopyText(DestinationDir, sizeof DestinationDir, Upper(GetDlgItemText(dialog, kIdEdit)).c_str());
        EndDialog(dialog, 1);
    } else if (CommandId(wParam) == IDCANCEL && ConfirmExit(kTextConfirmExit)) {
        EndDialog(dialog, 0);
    }
    return true;
}

bool DiskPromptDlgProc(CDialogBox& dialog, unsigned message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, kIdDiskLabel, g_diskPrompt.label);
        // The smaller of the two sizes counts: a buffer of 66 allows 65 characters, and a caller's
        // buffer of 260 still allows only the 65 that SourceRoot can hold.
        LimitEditText(dialog, kIdEdit, static_cast<int>(std::min(g_diskPrompt.size, kSourceRootSize) - 1));
        SetDlgItemText(dialog, kIdEdit, g_diskPrompt.directory);
        CentreDialog(dialog);
        MessageBeep(0);
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    if (CommandId(wParam) == IDOK) {
        // The copy engine makes the typed directory the new source root.
        CopyText(g_diskPrompt.directory, g_diskPrompt.size, GetDlgItemText(dialog, kIdEdit).c_str());
        EndDialog(dialog, kDiskPromptOk);
    } else if (CommandId(wParam) == IDCANCEL) {
        // The caller's directory is left as it was, because only OK writes to it.
        EndDialog(dialog, kDiskPromptCancel);
    }
    return true;
}

// Closes only through one of its three buttons. Esc arrives as IDCANCEL, which no case handles, so
// the dialog stays open until a choice is made.
bool CopyErrorDlgProc(CDialogBox& dialog, unsigned message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, kIdMessage, g_copyErrorMessage);
        CentreDialog(dialog);
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    switch (CommandId(wParam)) {
    case kIdRetry:
        EndDialog(dialog, 2);
        break;
    case kIdIgnore:
        EndDialog(dialog, 1);
        break;
    case kIdExit:
        EndDialog(dialog, 0);
        break;
    default:
        break;  // Esc names no button here
    }
    return true;
}

}  // namespace

const DialogTemplate& DestinationTemplate()
{
    // Built on the first call and kept, so the returned reference stays valid. The position 21, 36
    // is provisional, as CentreDialog moves the dialog when it opens.
    static const DialogTemplate dialog{
        101, "dialog.caption", 21, 36, 234, 101, kDialogStyle, 8, "Helv",
        {
            {DialogItemKind::staticText, IDC_STATIC, "Installing Pipwik:", 24, 4, 102, 10},
            {DialogItemKind::staticText, IDC_STATIC,
             "Pipwik will be installed into the following directory, which it will create if does not already "
             "exist.",
             24, 16, 200, 16},
            {DialogItemKind::staticText, IDC_STATIC,
             "If you want to install Pipwik in a different directory and/or drive then type the name of the "
             "directory below.",
             24, 36, 192, 16},
            {DialogItemKind::staticText, IDC_STATIC, "Click Continue to begin the installation.", 24, 56, 162, 8},
            {DialogItemKind::staticText, IDC_STATIC, "Copy to:", 24, 70, 30, 8},
            {DialogItemKind::edit, kIdEdit, "", 58, 68, 152, 12, ES_UPPERCASE | ES_AUTOHSCROLL | kTab},
            {DialogItemKind::checkBox, kIdInstallAudio, "&Install Audio Files", 25, 86, 78, 10, kTab},
            {DialogItemKind::defPushButton, IDOK, "Continue", 114, 86, 42, 12, kTab},
            {DialogItemKind::pushButton, IDCANCEL, "Cancel", 173, 86, 42, 12, kTab},
        }};
    return dialog;
}

const DialogTemplate& DiskPromptTemplate()
{
    static const DialogTemplate dialog{
        102, "dialog.caption", 0, 0, 182, 76, kDialogStyle, 8, "Helv",
        {
            {DialogItemKind::icon, IDC_STATIC, pwinstallart::kIconPath, 5, 1, 0, 0},
            {DialogItemKind::staticText, IDC_STATIC, "Please insert the following disk :", 37, 1, 143, 12},
            {DialogItemKind::staticText, kIdDiskLabel, "", 37, 10, 135, 8},
            {DialogItemKind::edit, kIdEdit, "", 5, 36, 167, 12, ES_AUTOHSCROLL | kTab},
            {DialogItemKind::defPushButton, IDOK, "OK", 98, 54, 35, 14, kTab},
            {DialogItemKind::pushButton, IDCANCEL, "Cancel", 137, 54, 35, 14, kTab},
        }};
    return dialog;
}

const DialogTemplate& CopyErrorTemplate()
{
    static const DialogTemplate dialog{
        103, "File Copy Error", 0, 0, 160, 60, kDialogStyle, 8, "Helv",
        {
            {DialogItemKind::staticText, kIdMessage, "", 1, 5, 158, 36, SS_CENTER},
            {DialogItemKind::defPushButton, kIdRetry, "&Retry", 22, 43, 36, 14, kTab},
            {DialogItemKind::pushButton, kIdIgnore, "&Ignore", 62, 43, 36, 14, kTab},
            {DialogItemKind::pushButton, kIdExit, "&Exit", 100, 43, 36, 14, kTab},
        }};
    return dialog;
}

int RunDestinationDialog()
{
    return DialogBoxParam(DestinationTemplate(), g_mainWindow, &DestinationDlgProc);
}

int RunDiskPrompt(const char* label, char* directory, std::size_t size)
{
    // There is one request for the whole program, so a second disk prompt must not be opened while
    // the first is still up.
    g_diskPrompt = {label, directory, size};
    return DialogBoxParam(DiskPromptTemplate(), g_mainWindow, &DiskPromptDlgProc);
}

int RunCopyErrorDialog(const char* message)
{
    // Only the pointer is kept, so the message must outlive the opening of the dialog.
    g_copyErrorMessage = message;
    return DialogBoxParam(CopyErrorTemplate(), g_mainWindow, &CopyErrorDlgProc);
}

void CentreDialog(CDialogBox& dialog)
{
    const RECT frame = GetDialogRect(dialog);
    const SIZE screen = GetScreenSize();
    // On a 640 by 480 screen a dialog of 300 by 180 goes to x = (640 - 300) / 2 = 170 and y = (480
    // - 180) / 3 = 100.
    MoveDialog(dialog, (screen.cx - (frame.right - frame.left)) / 2, (screen.cy - (frame.bottom - frame.top)) / 3);
    SubstituteTexts(dialog);
    if (g_mainWindow && GetDialogOwner(dialog) == g_mainWindow) {
        // A modal dialog disables its owner; this undoes it. As a result the main window can be
        // closed while a Run function is still waiting for its dialog.
        EnableWindow(g_mainWindow, true);
    }
}

void SubstituteTexts(CDialogBox& dialog)
{
    // An empty optional leaves a text unchanged. A found value is returned as a string of its own,
    // because the local buffer ends with the call.
    ReplaceDialogTexts(dialog, [](const std::string& text) -> std::optional<std::string> {
        char value[kValueSize];
        if (SubstitutedText(text.c_str(), value, sizeof value)) {
            return std::string(value);
        }
        return std::nullopt;
    });
}

bool ConfirmExit(int textId)
{
    char caption[80];
    LoadText(kTextInstallError, caption, sizeof caption);
    // With no owner the question can be asked whether or not the main window exists. The second
    // button is the default, so a stray Return does not end the installation.
    return MessageBox(nullptr, LoadText(textId), caption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SYSTEMMODAL) ==
           IDYES;
}
