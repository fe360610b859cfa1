/*
 * Writes a program group and its items into the user's desktop menu, as freedesktop entry and menu
 * files. CreateGroup comes first: it sets the group's id and collects the item files already on
 * disk, and AddItem refuses to work without that id. AddItem turns a DOS command line into a
 * .desktop file and adds its name to m_itemFiles. Both finish in WriteMenu, which writes the
 * group's whole menu file anew from that list.
 */
#include "platform/progman/MenuEntries.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// Only an absolute path is accepted from the environment; an unset, empty or relative value gives
// the fallback.
std::string Env(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value == '/' ? std::string(value) : fallback;
}

std::string Home()
{
    return Env("HOME", "/tmp");
}

// Lower-case letters and digits, anything else one '-', for file names.
std::string Slug(const std::string& text)
{
    std::string slug;
    // Runs of other characters collapse into one '-', and none is put at the start: "My Games (2)"
    // gives "my-games-2" once the trailing '-' is dropped below. The bytes of a non-ASCII letter
    // count as other characters.
    for (const unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80) {
            slug += static_cast<char>(std::tolower(c));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') {
        slug.pop_back();
    }
    // A name without any ASCII letter or digit would leave nothing to name a file with.
    return slug.empty() ? "group" : slug;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Splits at white space only; quotation marks have no special meaning and stay in the words.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::stringstream parts(text);
    std::string word;
    while (parts >> word) {
        words.push_back(word);
    }
    return words;
}

std::string HostDirectoryOf(const std::string& hostPath)
{
    const auto slash = hostPath.find_last_of('/');
    // A file directly under the root, or a path without a slash, gives "/" rather than an empty
    // string.
    return slash == 0 || slash == std::string::npos ? std::string("/") : hostPath.substr(0, slash);
}

bool IsFile(const std::string& hostPath)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts as one, while a directory or
    // a missing path does not.
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only '%' has a meaning of its own inside Exec beyond the quoting: it
// starts a field code, so a literal one is doubled.
std::string EscapeFieldCodes(const std::string& exec)
{
    std::string out;
    for (const char c : exec) {
        out += c;
        if (c == '%') {
            out += '%';
        }
    }
    return out;
}

// Works in one pass over the input, so the '&' of an entity it has just added is not escaped
// again.
std::string XmlText(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

// Quotes one argument for an Exec line. The backslashes added here belong to the Exec quoting, and
// EscapeEntryValue must still double them when the line is stored as an entry value.
std::string QuoteExecArgument(const std::string& argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Keeps a value on its one line of the entry file; a raw newline in a name would end the value and
// start another key.
std::string EscapeEntryValue(const std::string& value)
{
    std::string out;
    for (const char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

std::string CMenuWriter::ApplicationsDirectory()
{
    return Env("XDG_DATA_HOME", Home() + "/.local/share") + "/applications";
}

std::string CMenuWriter::DirectoriesDirectory()
{
    return Env("XDG_DATA_HOME", Home() + "/.local/share") + "/desktop-directories";
}

std::string CMenuWriter::MergedMenusDirectory()
{
    return Env("XDG_CONFIG_HOME", Home() + "/.config") + "/menus/applications-merged";
}

bool CMenuWriter::CreateGroup(const std::string& name)
{
    if (name.empty()) {
        return false;
    }
    m_groupName = name;
    m_groupId = "tansy-";
    m_groupId += Slug(name);
    // The list is rebuilt from the disk, so nothing from a group created earlier through this
    // object carries over. If the directory cannot be opened, the list stays empty.
    m_itemFiles.clear();
    // Items written for this group before (an earlier run) stay in it.
    if (DIR* dir = opendir(ApplicationsDirectory().c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string file = entry->d_name;
            // The '-' after the id keeps the group tansy-game from taking in
            // tansy-games-chess.desktop.
            if (file.starts_with(m_groupId + "-") && file.ends_with(".desktop")) {
                m_itemFiles.push_back(file);
            }
        }
        closedir(dir);
    }
    // readdir promises no order, so sorting gives the same menu file for the same set of items.
    std::sort(m_itemFiles.begin(), m_itemFiles.end());

    std::string directoryEntry = "[Desktop Entry]\nType=Directory\nName=";
    directoryEntry += EscapeEntryValue(name);
    directoryEntry += '\n';
    // Each step runs only if the one before it succeeded, so the menu is not written when the
    // .directory file it refers to could not be.
    return tansy::MakeHostDirectories(DirectoriesDirectory()) &&
           tansy::WriteFileAtomically(DirectoriesDirectory() + "/" + m_groupId + ".directory", directoryEntry) &&
           WriteMenu();
}

bool CMenuWriter::AddItem(const std::string& commandLine, const std::string& name)
{
    const std::vector<std::string> words = Words(commandLine);
    if (m_groupId.empty() || words.empty() || name.empty()) {
        return false;
    }
    const std::string program = Upper(words[0]);
    // Only the bare program name, in either case, is taken as the viewer. It needs exactly one
    // document, which is then opened with xdg-open in the desktop's own application.
    const bool viewer = program == "NOTEPAD" || program == "NOTEPAD.EXE";
    if (viewer && words.size() != 2) {
        return false;
    }
    // For the viewer the target is the document, otherwise the program itself; either must be an
    // existing regular file.
    const auto target = tansy::DosToHostPath(viewer ? words[1] : words[0]);
    if (!target || !IsFile(*target)) {
        return false;
    }
    // The programs look for their files in the current directory, so each
    // runs in the directory that holds it.
    std::string exec = viewer ? "xdg-open " : "";
    exec += QuoteExecArgument(*target);
    // The viewer's document is already in exec as the target. A program's further words are passed
    // on as they stand, without path conversion.
    for (std::size_t i = 1; !viewer && i < words.size(); ++i) {
        exec += ' ';
        exec += QuoteExecArgument(words[i]);
    }
    std::string entry = "[Desktop Entry]\nType=Application\nName=";
    entry += EscapeEntryValue(name);
    entry += "\nExec=";
    // The order matters, as a reader undoes the layers from the outside in. A file a$5% is quoted
    // as "a\$5%", becomes "a\$5%%" with its field code escaped, and is stored as "a\\$5%%".
    entry += EscapeEntryValue(EscapeFieldCodes(exec));
    entry += "\nPath=";
    entry += EscapeEntryValue(HostDirectoryOf(*target));
    entry += "\nTerminal=false\n";
    // The group id in front is what CreateGroup looks for when it collects the items of an earlier
    // run.
    const std::string file = m_groupId + "-" + Slug(name) + ".desktop";
    if (!tansy::MakeHostDirectories(ApplicationsDirectory()) ||
        !tansy::WriteFileAtomically(ApplicationsDirectory() + "/" + file, entry)) {
        return false;
    }
    // Adding an item whose name gives the same file again replaces the file, and the menu still
    // lists it once.
    if (std::find(m_itemFiles.begin(), m_itemFiles.end(), file) == m_itemFiles.end()) {
        m_itemFiles.push_back(file);
    }
    return WriteMenu();
}

bool CMenuWriter::WriteMenu() const
{
    // The outer menu bears the name of the desktop's root menu, so that merging places the inner
    // one, the group, directly beneath it.
    std::string menu =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>";
    menu += XmlText(m_groupName);
    menu += "</Name>\n    <Directory>";
    menu += XmlText(m_groupId);
    menu += ".directory</Directory>\n    <Include>\n";
    for (const std::string& file : m_itemFiles) {
        // Items are listed by file name alone, without a path, because the menu looks them up in
        // the applications directories.
        menu += "      <Filename>";
        menu += XmlText(file);
        menu += "</Filename>\n";
    }
    menu += "    </Include>\n  </Menu>\n</Menu>\n";
    return tansy::MakeHostDirectories(MergedMenusDirectory()) &&
           tansy::WriteFileAtomically(MergedMenusDirectory() + "/" + m_groupId + ".menu", menu);
}
