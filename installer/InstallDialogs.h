#pragma once
// The installer's dialogs: the destination (101), the disk prompt (102) and
// the copy error (103), with what every dialog of the installer does when
// it opens: it is centred on the screen and its texts may be renamed by
// the script. Also the question before leaving an unfinished installation.

#include "platform/ui/DialogProc.h"

#include <cstddef>

// Dialog 101. 1 after Continue (DestinationDir and SkipAudio are set), 0
// after Cancel confirmed with Yes.
int RunDestinationDialog();
// Dialog 102: asks for the disk with that label, with the directory in its
// edit. OK (2) writes the typed directory back; Cancel gives 1.
int RunDiskPrompt(const char* label, char* directory, std::size_t size);
// Dialog 103 with the message: 0 for Exit, 1 for Ignore, 2 for Retry.
int RunCopyErrorDialog(const char* message);

// Moves the dialog to the middle of the screen, a third of the way down,
// renames its texts from the script and, when the main window owns it,
// lets the main window go on taking keys and clicks.
void CentreDialog(tansy::CDialogBox& dialog);
// Every text of the dialog that names a "section.key" of the script with a
// value is replaced by that value.
void SubstituteTexts(tansy::CDialogBox& dialog);
// The Yes/No question with No as the default; true for Yes.
bool ConfirmExit(int textId);

// The templates, for tests.
const tansy::DialogTemplate& DestinationTemplate();
const tansy::DialogTemplate& DiskPromptTemplate();
const tansy::DialogTemplate& CopyErrorTemplate();
