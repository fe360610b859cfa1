/*
 * Asks the user for a file to open or save, through a Qt dialog or through an installed handler
 * that answers in its place. A request's filters are rewritten into case-insensitive Qt patterns,
 * and the choice comes back as a path and a filter number. A result is unconfirmed until the user
 * accepts a file. The handler is shared by the whole program and receives the request unchanged.
 */
#include "platform/framework/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <cctype>

namespace tansy {
namespace {

FileDialogHandler g_handler;

std::string IgnoreCase(const std::string& pattern)
{
    std::string out;
    for (char c : pattern) {
        // std::isalpha is undefined for negative values, which a plain char can hold, hence the
        // unsigned copy. Letters become pairs and other characters pass through: "*.B1" gives
        // "*.[Bb]1".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            out += '[';
            out += static_cast<char>(std::toupper(u));
            out += static_cast<char>(std::tolower(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

// The dialog hides the pattern part of a filter, so the program's own text
// ("Pipwik Files (*.PWK)") is shown while the patterns that really filter
// ignore case.
QString QtFilter(const FileFilter& filter)
{
    QStringList patterns;
    for (const std::string& p : CaseInsensitivePatterns(filter.patterns)) {
        patterns << QString::fromStdString(p);
    }
    return QString::fromStdString(filter.description) + " (" + patterns.join(' ') + ")";
}

std::string WithExtension(const std::string& path, const std::string& extension)
{
    // Any suffix counts, not just the default one: with ".PWK", "plan" becomes "plan.PWK" but
    // "plan.bmp" stays as typed.
    if (extension.empty() || !QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) {
        return path;
    }
    return path + extension;
}

FileDialogResult ShowQtDialog(QWidget* owner, const FileDialogRequest& request)
{
    QFileDialog dialog(owner ? owner->window() : QApplication::activeWindow(), QString::fromStdString(request.title));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const FileFilter& f : request.filters) {
        filters << QtFilter(f);
    }
    dialog.setNameFilters(filters);
    // Requests count filters from 1 and the list from 0. An index outside the list is ignored and
    // leaves the dialog's own initial filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (request.open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QString::fromStdString(request.fileName));
    }
    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return result;
    }
    result.confirmed = true;
    result.path = dialog.selectedFiles().front().toStdString();
    // Back to counting from 1; a filter text not found in the list gives 0, as indexOf returns -1.
    result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (!request.open) {
        result.path = WithExtension(result.path, request.defaultExtension);
    }
    return result;
}

}  // namespace

std::vector<std::string> CaseInsensitivePatterns(const std::string& patterns)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // For "*.BMP;*.DIB" the first pass ends at 5 and the next starts at 6. After a trailing
    // semicolon start equals the size, which substr still accepts, and the empty piece is dropped.
    while (start <= patterns.size()) {
        const auto end = patterns.find(';', start);
        const std::string one = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!one.empty()) {
            out.push_back(IgnoreCase(one));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return out;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    // After the swap the parameter holds the previous handler, so a caller can put it back later;
    // an empty one brings back the Qt dialog.
    std::swap(g_handler, handler);
    return handler;
}

FileDialogResult ShowFileDialog(QWidget* owner, const FileDialogRequest& request)
{
    if (g_handler) {
        return g_handler(request);
    }
    return ShowQtDialog(owner, request);
}

}  // namespace tansy
