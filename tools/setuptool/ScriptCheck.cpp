/*
 * Walks the parsed setup script and collects a sentence for each problem it meets, going on after
 * a problem so that one run can report many. The destination and space settings are checked first,
 * then the items to copy, following an item into the section it names. File lines are checked for
 * lengths and disk entries, and, when disk folders were given, against the files in them. The
 * script itself is global state, so it must be parsed before the check starts.
 */
#include "tools/setuptool/ScriptCheck.h"

#include "installer/SetupScript.h"
#include "platform/core/Paths.h"
#include "platform/win16/LzExpand.h"
#include "platform/win16/OpenFile.h"
#include "platform/win16/SzddFormat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

namespace setuptool {
namespace {

class CChecker {
public:
    explicit CChecker(const std::vector<std::string>& disks) : m_disks(disks) {}

    std::vector<std::string> Run()
    {
        CheckDestination();
        CheckSpace();
        CheckItems();
        return m_problems;
    }

private:
    void Problem(const std::string& text) { m_problems.push_back(text); }

    // Returns field n uncut: the buffer is as long as the line itself, so a field too long for the
    // installer can still be measured and quoted. The limit is a buffer size that includes the
    // closing zero, so with a limit of 10 a text of 9 characters fits and one of 10 does not.
    static std::string Field(const char* line, int n, std::size_t limit, bool* fits = nullptr)
    {
        std::vector<char> out(std::strlen(line) + 1, '\0');
        GetField(line, n, out.data(), out.size());
        std::string text = out.data();
        if (fits) {
            *fits = text.size() < limit;
        }
        return text;
    }

    void CheckDestination()
    {
        char value[kValueSize];
        if (!GetScriptString("data", "defdir", value, sizeof value) || value[0] == '\0') {
            Problem("[data] has no defdir: the destination field would start empty");
            return;
        }
        const std::string dir = value;
        if (dir.size() > 64) {
            Problem("defdir is longer than the 64 characters of the destination field");
        }
        // The length test stands first because the others index up to the third character. C:\GAME
        // passes; c:\GAME and C:GAME do not.
        if (dir.size() < 3 || !std::isupper(static_cast<unsigned char>(dir[0])) || dir[1] != ':' || dir[2] != '\\') {
            Problem("defdir must begin with an upper-case drive letter, a colon and a backslash: " + dir);
        }
    }

    void CheckSpace()
    {
        char value[kValueSize];
        for (const char* key : {"minspace", "maxbar"}) {
            // The lookup must succeed before value is read, as the array starts uninitialised. The
            // cast keeps isdigit defined for bytes above 0x7F.
            if (!GetScriptString("needed.space", key, value, sizeof value) ||
                !std::isdigit(static_cast<unsigned char>(value[0]))) {
                Problem(std::string("[needed.space] has no number for ") + key);
            }
        }
    }

    void CheckItems()
    {
        ScriptLine item = FindSection("app.copy.appstuff");
        if (!item) {
            Problem("[app.copy.appstuff] is missing or empty: nothing would be installed");
        }
        for (; item; item = NextScriptLine(item)) {
            const std::string source = Field(item, 1, kValueSize);
            const std::string destination = Field(item, 2, kValueSize);
            if (source.empty() || destination.empty()) {
                Problem(std::string("item without a source or a destination: ") + item);
                continue;
            }
            // A source starting with # names a section whose lines are the files; any other source
            // makes the item itself a file line. Sections are followed one level deep, as their
            // lines go straight to CheckFile.
            if (source[0] != '#') {
                CheckFile(item);
                continue;
            }
            ScriptLine line = FindSection(source.c_str() + 1);
            if (!line) {
                Problem("item " + source + " names a section that is missing or empty");
            }
            for (; line; line = NextScriptLine(line)) {
                CheckFile(line);
            }
        }
    }

    // Checks one file line: field 1 is the source, field 3 the word COMP for a compressed file,
    // field 4 the status text. The checks are independent, so one line can add several problems.
    void CheckFile(const char* line)
    {
        bool fits = true;
        const std::string source = Field(line, 1, kPathSize, &fits);
        if (!fits) {
            Problem("source longer than " + std::to_string(kPathSize - 1) + " characters: " + source);
        }
        // The text is not needed here, just whether it fits.
        Field(line, 4, kDescriptionSize, &fits);
        if (!fits) {
            Problem(std::string("status text longer than ") + std::to_string(kDescriptionSize - 1) +
                    " characters: " + line);
        }
        // A source may carry its disk as a prefix: 2:DOTS.EXE is DOTS.EXE on disk 2, while plain
        // DOTS.EXE is taken from disk 1.
        const char disk = source.size() > 1 && source[1] == ':' ? source[0] : '1';
        const std::string name = source.size() > 1 && source[1] == ':' ? source.substr(2) : source;
        char value[kValueSize];
        if (!GetScriptString("disks", std::string(1, disk).c_str(), value, sizeof value)) {
            Problem(std::string("disk ") + disk + " of " + source + " has no entry in [disks]");
        } else if (Field(value, 2, kValueSize).empty()) {
            Problem(std::string("disk ") + disk + " has no label in [disks]");
        }
        // Without disk folders the script is checked on its own. Names starting with * are not
        // looked up on a disk either.
        if (!m_disks.empty() && !name.empty() && name[0] != '*') {
            CheckOnDisk(disk, name, Field(line, 3, kValueSize) == "COMP");
        }
    }

    // Disks 1 to 9, then A, B, ... for the tenth and later, as the
    // installer's passes take them.
    std::size_t DiskIndex(char disk) const
    {
        const int upper = std::toupper(static_cast<unsigned char>(disk));
        if (disk >= '1' && disk <= '9') {
            return std::size_t(disk - '1');
        }
        // A gives index 9 and b gives 10, in either case of letter. Any other character gives the
        // number of folders, an index out of range that CheckOnDisk reports as a missing folder.
        return upper >= 'A' && upper <= 'Z' ? std::size_t(9 + upper - 'A') : m_disks.size();
    }

    void CheckOnDisk(char disk, const std::string& name, bool compressed)
    {
        const std::size_t index = DiskIndex(disk);
        if (index >= m_disks.size()) {
            Problem(std::string("no disk folder was given for disk ") + disk);
            return;
        }
        std::string host = m_disks[index];
        std::size_t start = 0;
        // Runs one step past the end so that the last part of the name is added too. ART\TREE.BMP
        // extends the folder first by ART, then by TREE.BMP.
        for (std::size_t i = 0; i <= name.size(); ++i) {
            if (i == name.size() || name[i] == '\\' || name[i] == '/') {
                host = tansy::HostPathInDirectory(host, name.substr(start, i - start));
                start = i + 1;
            }
        }
        struct stat st {};
        // Expansion is tried only on a regular file that exists, so a missing file is reported
        // once, as missing.
        if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            Problem(std::string("disk ") + disk + " lacks " + name);
        } else if (compressed && !Expands(host)) {
            Problem(std::string("disk ") + disk + ": " + name + " is damaged: it does not expand");
        }
    }

    // A compressed file has a complete header and expands whole (into
    // nothing here), as the installer would expand it.
    static bool Expands(const std::string& host)
    {
        unsigned char head[tansy::kSzddHeaderSize] = {};
        const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = fd < 0 ? -1 : read(fd, head, sizeof head);
        if (fd >= 0) {
            close(fd);
        }
        tansy::SzddHeader header;
        // A short read passes its real byte count on, leaving the parser to judge an incomplete
        // header. A file that opens but is not of the compressed kind fails here as well.
        if (got < 0 || tansy::ParseSzddHeader(head, std::size_t(got), &header) != tansy::SzddKind::Compressed) {
            return false;
        }
        const std::string dos = tansy::HostToDosPath(host);
        tansy::OFSTRUCT of;
        const tansy::HFILE from = tansy::LZOpenFile(dos.c_str(), &of, tansy::OF_READ);
        if (from < 0) {
            return false;
        }
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // A sink that cannot be opened counts as a failed expansion. Both handles are closed
        // before the result is returned.
        const long written = sink < 0 ? -1 : tansy::LZCopy(from, sink);
        tansy::LZClose(from);
        if (sink >= 0) {
            close(sink);
        }
        return written >= 0;
    }

    // A reference, so the caller's list must outlive the checker. CheckScript builds and runs the
    // checker in one expression, which ensures that.
    const std::vector<std::string>& m_disks;
    std::vector<std::string> m_problems;
};

}  // namespace

std::vector<std::string> CheckScript(const std::vector<std::string>& diskDirectories)
{
    return CChecker(diskDirectories).Run();
}

}  // namespace setuptool
