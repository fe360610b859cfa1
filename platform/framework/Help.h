#pragma once
// Help. A help file "NAME.HLP" is a folder of HTML pages beside it,
// "help/name/" (lower case): "index.html" is its contents, and a topic with
// context number n is "<n in hex>.html" (topic 0x30000 is "30000.html"). A
// topic without a page shows the contents. Pages appear in the program's help
// window, a small window beside the game that does not take the focus.

#include <string>

class QWidget;

namespace tansy {

// The page that shows a topic of a help file (host path of the .HLP name),
// or empty when the help file has no pages.
std::string HelpPageFor(const std::string& helpFile, unsigned command, unsigned long data);

// Shows the topic in the help window owned by owner's window. Returns false
// when the help file has no pages. HELP_QUIT closes the help window. Without
// an owner window (the program is ending) nothing is shown, as the help
// window goes with the program; the result still says whether help exists.
bool ShowHelp(QWidget* owner, const std::string& helpFile, unsigned command, unsigned long data);

// The help window's title, which names the program ("Help" until set).
void SetHelpWindowTitle(const std::string& title);

// The page the help window shows, empty when it is closed (for tests).
std::string CurrentHelpPage();
void CloseHelp();

}  // namespace tansy

namespace tansy {
// WinHelp: a help file named without a directory is looked for beside the
// program. Returns false when it has no pages (no message: that is the
// framework's, CWinApp::WinHelp).
bool WinHelp(QWidget* owner, const std::string& helpFile, unsigned command, unsigned long data);
}  // namespace tansy
