#include "platform/core/Profile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <string_view>
#include <strings.h>
#include <vector>

namespace tansy {
namespace {

std::string Trim(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) {
        ++b;
    }
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) {
        --e;
    }
    return s.substr(b, e - b);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// One line of the file, kept byte for byte (without its line break) so that
// rewriting the file changes only the line that was set.
struct Line {
    std::string text;
    std::optional<std::string> section;  // set for "[name]" lines
    std::optional<std::string> key;      // set for "key=value" lines
};

Line ParseLine(const std::string& text)
{
    Line line{text, std::nullopt, std::nullopt};
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] == ';') {
        return line;
    }
    if (trimmed[0] == '[') {
        const auto close = trimmed.find(']');
        line.section = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return line;
    }
    const auto eq = trimmed.find('=');
    if (eq != std::string::npos) {
        line.key = Trim(trimmed.substr(0, eq));
    }
    return line;
}

struct ProfileText {
    std::vector<Line> lines;
    // A view of a literal: assigning a literal to a std::string here makes
    // GCC 12 at -O3 warn of an overlapping copy that cannot happen.
    std::string_view newline = "\r\n";
};

// The whole file, or nothing when it cannot be opened. Read with the
// system's own calls: the program's first stream sets up its locale, which
// took a quarter of a millisecond of the start, where the settings are read.
std::optional<std::string> ReadWholeFile(const std::string& hostPath)
{
    const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string content;
    char chunk[4096];
    std::size_t got = 0;
    do {
        got = ReadUpTo(fd, chunk, sizeof chunk);
        content.append(chunk, got);
    } while (got == sizeof chunk);
    close(fd);
    return content;
}

ProfileText Load(const std::string& hostPath)
{
    ProfileText profile;
    const std::optional<std::string> read = ReadWholeFile(hostPath);
    if (!read) {
        return profile;
    }
    const std::string& content = *read;
    const auto firstBreak = content.find('\n');
    if (firstBreak != std::string::npos && (firstBreak == 0 || content[firstBreak - 1] != '\r')) {
        profile.newline = "\n";
    }
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        std::string text = content.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        profile.lines.push_back(ParseLine(text));
        start = end + 1;
    }
    return profile;
}

// Index of the section header line, or npos.
std::size_t FindSection(const ProfileText& p, const std::string& section)
{
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        if (p.lines[i].section && EqualsNoCase(*p.lines[i].section, section)) {
            return i;
        }
    }
    return std::string::npos;
}

// One past the last line of the section that starts at header.
std::size_t SectionEnd(const ProfileText& p, std::size_t header)
{
    std::size_t i = header + 1;
    while (i < p.lines.size() && !p.lines[i].section) {
        ++i;
    }
    return i;
}

std::size_t FindKey(const ProfileText& p, std::size_t header, const std::string& key)
{
    const std::size_t end = SectionEnd(p, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (p.lines[i].key && EqualsNoCase(*p.lines[i].key, key)) {
            return i;
        }
    }
    return std::string::npos;
}

std::optional<std::string> ReadValue(const std::string& section, const std::string& key, const std::string& file)
{
    const ProfileText p = Load(ProfileHostPath(file));
    const std::size_t header = FindSection(p, section);
    if (header == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t line = FindKey(p, header, key);
    if (line == std::string::npos) {
        return std::nullopt;
    }
    const std::string& text = p.lines[line].text;
    return Trim(text.substr(text.find('=') + 1));
}

}  // namespace

std::string ProfileHostPath(const std::string& file)
{
    if (file.find_first_of("\\/:") == std::string::npos) {
        return DosToHostPath(GetWindowsDirectory() + "\\" + file).value_or(file);
    }
    return DosToHostPath(file).value_or(file);
}

unsigned int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                                  const std::string& file)
{
    const auto value = ReadValue(section, key, file);
    if (!value) {
        return static_cast<unsigned int>(defaultValue);
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < value->size() && ((*value)[i] == '-' || (*value)[i] == '+')) {
        negative = (*value)[i] == '-';
        ++i;
    }
    if (i >= value->size() || !std::isdigit(static_cast<unsigned char>((*value)[i]))) {
        return static_cast<unsigned int>(defaultValue);
    }
    unsigned int result = 0;
    for (; i < value->size() && std::isdigit(static_cast<unsigned char>((*value)[i])); ++i) {
        result = result * 10U + static_cast<unsigned int>((*value)[i] - '0');  // wraps past 2^32, as the platform's reader does
    }
    return negative ? 0U - result : result;
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    const std::string& file)
{
    auto value = ReadValue(section, key, file);
    if (!value) {
        return defaultValue;
    }
    if (value->size() >= 2 &&
        ((value->front() == '"' && value->back() == '"') || (value->front() == '\'' && value->back() == '\''))) {
        return value->substr(1, value->size() - 2);
    }
    return *value;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const std::string& file)
{
    if (!section) {
        return false;
    }
    const std::string hostPath = ProfileHostPath(file);
    ProfileText p = Load(hostPath);
    std::size_t header = FindSection(p, section);

    if (!key) {
        if (header != std::string::npos) {
            p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(header),
                          p.lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(p, header)));
        }
    } else if (!value) {
        if (header != std::string::npos) {
            const std::size_t line = FindKey(p, header, key);
            if (line != std::string::npos) {
                p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(line));
            }
        }
    } else {
        const Line entry = ParseLine(std::string(key) + "=" + value);
        if (header == std::string::npos) {
            if (!p.lines.empty() && !Trim(p.lines.back().text).empty()) {
                p.lines.push_back(ParseLine(""));
            }
            std::string sectionHeader = "[";
            sectionHeader += section;
            sectionHeader += ']';
            p.lines.push_back(ParseLine(sectionHeader));
            p.lines.push_back(entry);
        } else if (const std::size_t line = FindKey(p, header, key); line != std::string::npos) {
            p.lines[line] = entry;
        } else {
            // New keys go after the section's last non-blank line, so that the
            // blank line that separates sections stays where it was.
            std::size_t at = SectionEnd(p, header);
            while (at > header + 1 && Trim(p.lines[at - 1].text).empty()) {
                --at;
            }
            p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    }

    // The loader reads a final line break as an empty last line; drop it so
    // that the file does not grow a blank line at every write.
    while (!p.lines.empty() && p.lines.back().text.empty()) {
        p.lines.pop_back();
    }
    std::string content;
    for (const Line& line : p.lines) {
        content += line.text;
        content += p.newline;
    }
    const auto slash = hostPath.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeHostDirectories(hostPath.substr(0, slash))) {
        return false;
    }
    return WriteFileAtomically(hostPath, content);
}

}  // namespace tansy
