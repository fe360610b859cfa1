/*
 * Builds in memory the files that tie a document type to its program, then writes just those whose
 * bytes differ from what is on disk. RegisterFileType derives two names, one from the type id and
 * one from the program's name, and uses them for file names as well as inside the files. The MIME
 * package, the desktop entry and the icons find each other through these names, so a change to how
 * one is derived must reach all its uses.
 */
#include "platform/shell/FileTypeRegistration.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tansy {
namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes
// above 127 have where char is signed.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Fits element text and attributes in double quotes. Apostrophes pass unchanged, so a value must
// not be placed in a single-quoted attribute.
std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Keeps desktop-entry values on one line.
std::string EntryValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            out += ' ';
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// Encodes to memory rather than to a file, so that WriteIfChanged can compare an icon like the
// text files.
std::string PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// 1 when written, 0 when already up to date, -1 on failure.
int WriteIfChanged(const std::string& path, const std::string& bytes)
{
    QFile existing(QString::fromStdString(path));
    // A file that is missing or cannot be read counts as changed and goes on to be written.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll().toStdString() == bytes) {
        return 0;
    }
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos && !MakeHostDirectories(path.substr(0, slash))) {
        return -1;
    }
    return WriteFileAtomically(path, bytes) ? 1 : -1;
}

std::string MimePackage(const FileTypeRegistration& reg, const std::string& mime, const std::string& iconName)
{
    // The leading dot is dropped because the glob patterns bring their own: ".PWK" becomes "*.pwk"
    // and "*.PWK".
    const std::string ext = reg.extension.empty() || reg.extension[0] != '.' ? reg.extension : reg.extension.substr(1);
    std::string upper = ext;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           XmlEscape(mime) +
           "\">\n"
           "    <comment>" +
           XmlEscape(reg.typeName) +
           "</comment>\n"
           "    <icon name=\"" +
           XmlEscape(iconName) +
           "\"/>\n"
           "    <glob pattern=\"*." +
           XmlEscape(Lower(ext)) +
           "\"/>\n"
           "    <glob pattern=\"*." +
           XmlEscape(upper) +
           "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopEntry(const FileTypeRegistration& reg, const std::string& mime, const std::string& appIcon)
{
    // Optional keys are left out whole when their value is empty, rather than written with nothing
    // after the equals sign. The name listed under Actions must match the one in the "Desktop
    // Action" group header, or the print action is not found.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           EntryValue(reg.appName) + "\n" +
           (reg.comment.empty() ? std::string() : "Comment=" + EntryValue(reg.comment) + "\n") +
           "Exec=" +
           DesktopExecLine(reg.programPath) +
           "\n" + (reg.workingDirectory.empty() ? std::string() : "Path=" + EntryValue(reg.workingDirectory) + "\n") +
           "Icon=" +
           appIcon +
           "\n"
           "MimeType=" +
           mime +
           ";\n"
           "Categories=Game;KidsGame;\n"
           "Terminal=false\n"
           "Actions=Print;\n"
           "\n"
           "[Desktop Action Print]\n"
           "Name=Print\n"
           "Exec=" +
           DesktopPrintExecLine(reg.programPath) + "\n";
}

void RefreshDesktopDatabases(const std::string& dataHome)
{
    // Best effort: desktops also rescan these folders on their own.
    const QString mimeTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!mimeTool.isEmpty()) {
        // Started detached, so the caller neither waits for the tool nor learns whether it
        // succeeded. A tool that is not installed is skipped.
        QProcess::startDetached(mimeTool, {QString::fromStdString(dataHome + "/mime")});
    }
    const QString desktopTool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktopTool.isEmpty()) {
        QProcess::startDetached(desktopTool, {QString::fromStdString(dataHome + "/applications")});
    }
}

}  // namespace

// Dots and spaces both become hyphens, so "A.B" and "A B" yield the same type. Other characters
// are kept as they are.
std::string MimeTypeOf(const std::string& typeId)
{
    std::string name = Lower(typeId);
    std::replace(name.begin(), name.end(), '.', '-');
    std::replace(name.begin(), name.end(), ' ', '-');
    return "application/x-" + name;
}

std::string DesktopDataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as the XDG base directory rules require, and the default is used
    // instead.
    if (xdg && *xdg == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share";
}

// Works in two passes: `/opt/a$b 50%` first becomes `/opt/a\$b 50%`, then `"/opt/a\\$b 50%%" %f`.
// A backslash in the path itself ends up as four. The field code is added last, since the second
// pass would double its percent sign.
std::string DesktopExecLine(const std::string& programPath)
{
    // Inside double quotes the desktop-entry rules reserve " ` $ and \,
    // each escaped with a backslash; then, as the key's value is a string,
    // every backslash is doubled once more. A literal % is written %%.
    std::string argument;
    for (char c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            argument += '\\';
        }
        argument += c;
    }
    std::string value = "\"";
    for (char c : argument) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '%') {
            value += "%%";
        } else {
            value += c;
        }
    }
    return value + "\" %f";
}

std::string DesktopPrintExecLine(const std::string& programPath)
{
    // The print switch goes between the program and the file.
    std::string line = DesktopExecLine(programPath);
    // The 3 is the length of ` %f`, the ending DesktopExecLine gives each line, so the switch
    // lands just after the closing quote. If that ending changes, this number must change with it.
    line.insert(line.size() - 3, " /p");
    return line;
}

int RegisterFileType(const FileTypeRegistration& reg, const std::string& dataHome, bool refresh)
{
    const std::string mime = MimeTypeOf(reg.typeId);
    std::string mimeIcon = mime;
    // The slash would otherwise split the icon's file name into a folder and a file. Desktops look
    // up a type's icon with a hyphen there, as in "application-x-pipwik-document".
    std::replace(mimeIcon.begin(), mimeIcon.end(), '/', '-');
    const std::string appId = Lower(reg.appName);
    const std::string icons = dataHome + "/icons/hicolor/";

    struct Output {
        std::string path;
        std::string bytes;
    };
    std::vector<Output> outputs = {
        {dataHome + "/mime/packages/" + appId + ".xml", MimePackage(reg, mime, mimeIcon)},
        {dataHome + "/applications/" + appId + ".desktop", DesktopEntry(reg, mime, appId)},
    };
    // Each icon in the theme's folder of its size.
    const struct {
        // References into reg and the local names avoid copies; they hold because the table does
        // not outlive this call.
        const QImage& image;
        const char* folder;
        const std::string& name;
    } themeIcons[] = {
        {reg.appIcon, "32x32/apps/", appId},           {reg.documentIcon, "32x32/mimetypes/", mimeIcon},
        {reg.appIconSmall, "16x16/apps/", appId},      {reg.documentIconSmall, "16x16/mimetypes/", mimeIcon},
        {reg.appIconLarge, "64x64/apps/", appId},      {reg.documentIconLarge, "64x64/mimetypes/", mimeIcon},
    };
    for (const auto& icon : themeIcons) {
        // An image that was not supplied gets no file, and its absence is not a failure.
        if (!icon.image.isNull()) {
            std::string path = icons;
            path.append(icon.folder).append(icon.name).append(".png");
            outputs.push_back({path, PngBytes(icon.image)});
        }
    }
    int written = 0;
    for (const Output& out : outputs) {
        const int result = WriteIfChanged(out.path, out.bytes);
        if (result < 0) {
            // Files written before the failure stay, and the caches are not refreshed. A later
            // call finds those up to date and writes the rest, and that count then triggers the
            // refresh.
            return -1;
        }
        written += result;
    }
    if (written > 0 && refresh) {
        RefreshDesktopDatabases(dataHome);
    }
    return written;
}

}  // namespace tansy
