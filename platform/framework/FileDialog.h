#pragma once
// The open and save dialogs. Filters are given as the program's own texts
// ("Bitmaps (*.BMP;*.DIB)") and match file names case-insensitively, as the
// platform the program was written for matched them. Tests answer the
// dialogs through SetFileDialogHandler.

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tansy {

struct FileFilter {
    std::string description;  // shown as it stands
    std::string patterns;     // "*.BMP;*.DIB"
};

struct FileDialogRequest {
    bool open = true;
    std::string title;
    std::vector<FileFilter> filters;
    int filterIndex = 1;           // 1-based, the filter shown first
    std::string fileName;          // proposed name (save) or empty
    std::string defaultExtension;  // ".PWK": added to a saved name without one
};

struct FileDialogResult {
    bool confirmed = false;
    std::string path;     // host path
    int filterIndex = 1;  // 1-based, the filter chosen
};

using FileDialogHandler = std::function<FileDialogResult(const FileDialogRequest&)>;
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

FileDialogResult ShowFileDialog(QWidget* owner, const FileDialogRequest& request);

// "*.BMP;*.DIB" as Qt name filters that ignore case ("*.[Bb][Mm][Pp]").
std::vector<std::string> CaseInsensitivePatterns(const std::string& patterns);

}  // namespace tansy
