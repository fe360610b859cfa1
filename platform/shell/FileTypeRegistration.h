#pragma once
// Registering the drawing type with the desktop for the current user: a
// MIME type for the extension (in both cases), a desktop entry that opens a
// file with the program, and the icons. Each file is rewritten only when
// its contents changed, so a start with nothing new touches nothing.

#include <QImage>

#include <string>

namespace tansy {

struct FileTypeRegistration {
    std::string typeId;       // "Pipwik.Document"
    std::string typeName;     // "Pipwik Document"
    std::string extension;    // ".PWK"
    std::string appName;      // "Pipwik"
    std::string comment;      // what the program is, for the desktop's menus (may be empty)
    std::string programPath;  // host path of the program
    std::string workingDirectory;  // host folder the desktop starts it in (may be empty)
    QImage appIcon;           // 32 x 32
    QImage documentIcon;
    QImage appIconSmall;  // 16 x 16
    QImage documentIconSmall;
    // 64 x 64, drawn at twice the detail of the 32 x 32 ones, for desktops
    // that show icons on a doubled screen (may be null).
    QImage appIconLarge;
    QImage documentIconLarge;
};

// "application/x-pipwik-document" for "Pipwik.Document".
std::string MimeTypeOf(const std::string& typeId);

// ${XDG_DATA_HOME:-$HOME/.local/share}
std::string DesktopDataHome();

// Writes the MIME package, the desktop entry and the icons under dataHome.
// Returns how many files were written (0 when all were up to date), or -1
// when one could not be written. When something was written and refresh is
// set, the desktop's MIME and application caches are rebuilt in the background.
int RegisterFileType(const FileTypeRegistration& reg, const std::string& dataHome, bool refresh = true);

// The text of a desktop entry's Exec key for the program: the path quoted
// as the desktop-entry rules ask, followed by the file field code.
std::string DesktopExecLine(const std::string& programPath);
// The same with the print switch: the shell's print action.
std::string DesktopPrintExecLine(const std::string& programPath);

}  // namespace tansy
