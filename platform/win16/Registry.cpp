/*
 * Keeps a tree of registration keys, each with at most one text value, in one text file and
 * answers the Reg calls from it. Handles belong to this process alone: g_openKeys holds a path for
 * each, not data, so a call that looks up or changes a key loads the file afresh. Levels turns a
 * handle and a subkey into path levels; FindKey then looks them up, while ChangeDatabase runs an
 * edit between load and save under one lock. Keys are matched by their lower-case path, but the
 * spelling first written is what the file and the handles keep.
 */
#include "platform/win16/Registry.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace tansy {
namespace {

// The first line of the file; a file that does not start with it is not
// ours, and is left alone rather than overwritten.
constexpr const char* kHeader = "TANSY REGISTRY 1";

struct KeyEntry {
    std::string path;                  // as first written, levels joined by '\'
    std::optional<std::string> value;  // none until a value is set
};

// Keys by their path in lower case: names compare case-insensitively.
using Database = std::map<std::string, KeyEntry>;

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Line breaks, tabs and '%' inside names and values are written as %XX, so
// that one key is always one line.
std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // The tab is in the set because it parts name from value in a line, and '%' because a text
        // such as "5%41" would otherwise read back as "5A"; it is written as "5%2541".
        if (c == '\n' || c == '\r' || c == '\t' || c == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it is kept as it stands, which also means that stoi
        // is never given a text it would throw on.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Holds the database's lock file for the life of the object.
class CRegistryLock {
public:
    CRegistryLock()
    {
        // The directory has to exist before open can create the lock file in it.
        MakeHostDirectories(WindowsDirectoryHost());
        // The lock is on a file of its own because saving renames a new file over REG.DAT: a lock
        // on that one would stay with the replaced file and no longer keep others out.
        m_fd = open((RegistryFilePath() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~CRegistryLock()
    {
        if (m_fd >= 0) {
            close(m_fd);  // closing releases the lock
        }
    }
    // A copy would close the same descriptor a second time.
    CRegistryLock(const CRegistryLock&) = delete;
    CRegistryLock& operator=(const CRegistryLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Reads the file; a missing file is an empty database, a file that is not
// ours is an error.
LONG LoadDatabase(Database& db)
{
    std::ifstream in(RegistryFilePath(), std::ios::binary);
    if (!in) {
        return ERROR_SUCCESS;
    }
    std::string line;
    // A file of no bytes fails the getline and so counts as not ours, unlike a missing one.
    if (!std::getline(in, line) || line != kHeader) {
        return ERROR_BADDB;
    }
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        KeyEntry entry;
        // The first tab is the separator, since Escape leaves none inside a name. Without a tab
        // the whole line is the name and the key has no value.
        const auto tab = line.find('\t');
        entry.path = Unescape(line.substr(0, tab));
        if (tab != std::string::npos) {
            entry.value = Unescape(line.substr(tab + 1));
        }
        // Should two lines differ only in case, the later one replaces the earlier.
        db[Lower(entry.path)] = entry;
    }
    return ERROR_SUCCESS;
}

LONG SaveDatabase(const Database& db)
{
    std::string bytes = std::string(kHeader) + "\n";
    for (const auto& [lower, entry] : db) {
        bytes += Escape(entry.path);
        // The tab is written for an empty value too, so that "name" followed by a tab stays
        // distinct from a bare "name", a key with no value.
        if (entry.value) {
            bytes += '\t';
            bytes += Escape(*entry.value);
        }
        bytes += "\n";
    }
    return WriteFileAtomically(RegistryFilePath(), bytes) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

// Open keys by handle: handle 1 is the root, handle n + 2 is slot n.
std::vector<std::optional<std::string>> g_openKeys;

std::optional<std::string> KeyPath(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT) {
        return std::string();
    }
    const std::size_t slot = key - 2;
    // Handles 0 and 1 would wrap around in the subtraction above, so they are refused before the
    // slot is used. With two slots, handles 2 and 3 pass and 4 does not; a closed one passes but
    // its slot holds nothing.
    if (key < 2 || slot >= g_openKeys.size()) {
        return std::nullopt;
    }
    return g_openKeys[slot];
}

HKEY OpenHandle(const std::string& path)
{
    // The lowest free slot is taken first, so the number of a closed handle can come back for
    // another key.
    for (std::size_t slot = 0; slot < g_openKeys.size(); ++slot) {
        if (!g_openKeys[slot]) {
            g_openKeys[slot] = path;
            return static_cast<HKEY>(slot + 2);
        }
    }
    g_openKeys.push_back(path);
    // The new slot is size - 1 and its handle is slot + 2, hence size + 1: the first key opened
    // gets 2.
    return static_cast<HKEY>(g_openKeys.size() + 1);
}

// The levels of key's path followed by those of subKey; empty levels (a
// leading, doubled or trailing backslash) are no levels.
std::optional<std::vector<std::string>> Levels(HKEY key, const char* subKey)
{
    const auto base = KeyPath(key);
    if (!base) {
        return std::nullopt;
    }
    std::vector<std::string> levels;
    // A handle on "a\b" with the subkey "\c\" gives "a\b\\c\", which splits into a, b and c. The
    // root with a null subkey gives a lone backslash and so no levels.
    std::stringstream parts(*base + "\\" + (subKey ? subKey : ""));
    std::string level;
    while (std::getline(parts, level, '\\')) {
        if (!level.empty()) {
            levels.push_back(level);
        }
    }
    return levels;
}

std::string Join(const std::vector<std::string>& levels, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            path += '\\';
        }
        path += levels[i];
    }
    return path;
}

// Adds every missing level of the path; returns the key's entry.
KeyEntry& CreateLevels(Database& db, const std::vector<std::string>& levels)
{
    // The levels must not be empty, or there would be no entry to return; the callers check this
    // first. The reference points into db and lives no longer than it does.
    KeyEntry* entry = nullptr;
    for (std::size_t count = 1; count <= levels.size(); ++count) {
        const std::string path = Join(levels, count);
        // For "a\b\c" this tries "a", "a\b" and "a\b\c" in turn. try_emplace leaves an entry that
        // is already there alone, so its spelling and value survive.
        auto [it, added] = db.try_emplace(Lower(path), KeyEntry{path, std::nullopt});
        entry = &it->second;
    }
    return *entry;
}

// Runs change on the database under the lock and writes it back.
template <typename Change>
LONG ChangeDatabase(Change change)
{
    // Held from before the load until after the save; if it were let go between them, another
    // program's change could be overwritten with the older state.
    const CRegistryLock lock;
    if (!lock.Held()) {
        return ERROR_CANTWRITE;
    }
    Database db;
    if (const LONG loaded = LoadDatabase(db); loaded != ERROR_SUCCESS) {
        return loaded;
    }
    // A change that fails returns before the save, so the file stays as it was, whatever was done
    // to db.
    if (const LONG changed = change(db); changed != ERROR_SUCCESS) {
        return changed;
    }
    return SaveDatabase(db);
}

// The key of that path as the file holds it now.
LONG FindKey(const std::vector<std::string>& levels, KeyEntry& entry)
{
    Database db;
    {
        const CRegistryLock lock;
        if (const LONG loaded = LoadDatabase(db); loaded != ERROR_SUCCESS) {
            return loaded;
        }
    }
    const auto it = db.find(Lower(Join(levels, levels.size())));
    if (it == db.end()) {
        return ERROR_BADKEY;
    }
    entry = it->second;
    return ERROR_SUCCESS;
}

}  // namespace

std::string RegistryFilePath()
{
    return WindowsDirectoryHost() + "/REG.DAT";
}

LONG RegCreateKey(HKEY key, const char* subKey, HKEY* result)
{
    const auto levels = Levels(key, subKey);
    if (!levels || !result) {
        return ERROR_INVALID_PARAMETER;
    }
    // No levels remain only for the root with an empty subkey. It has no entry in the file and its
    // handle is fixed, so nothing is loaded or saved.
    if (levels->empty()) {
        *result = key == HKEY_CLASSES_ROOT ? key : OpenHandle(*KeyPath(key));
        return ERROR_SUCCESS;
    }
    // Copied out of the entry, which is gone once ChangeDatabase returns. The handle is opened
    // only after a successful save, so a failure uses up no slot.
    std::string path;
    const LONG status = ChangeDatabase([&](Database& db) {
        path = CreateLevels(db, *levels).path;
        return ERROR_SUCCESS;
    });
    if (status == ERROR_SUCCESS) {
        *result = OpenHandle(path);
    }
    return status;
}

LONG RegOpenKey(HKEY key, const char* subKey, HKEY* result)
{
    const auto levels = Levels(key, subKey);
    if (!levels || !result) {
        return ERROR_INVALID_PARAMETER;
    }
    if (levels->empty()) {
        *result = key == HKEY_CLASSES_ROOT ? key : OpenHandle(*KeyPath(key));
        return ERROR_SUCCESS;
    }
    // The new handle takes its path from this entry, thus in the spelling first written and not in
    // the caller's.
    KeyEntry entry;
    if (const LONG found = FindKey(*levels, entry); found != ERROR_SUCCESS) {
        return found;
    }
    *result = OpenHandle(entry.path);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT) {
        return ERROR_SUCCESS;
    }
    if (!KeyPath(key)) {
        return ERROR_INVALID_PARAMETER;
    }
    // The slot is emptied, not removed: removing it would shift the later slots and change what
    // their handles mean.
    g_openKeys[key - 2].reset();
    return ERROR_SUCCESS;
}

LONG RegSetValue(HKEY key, const char* subKey, DWORD type, const char* data, DWORD cbData)
{
    const auto levels = Levels(key, subKey);
    if (!levels || levels->empty() || type != REG_SZ || !data) {
        return ERROR_INVALID_PARAMETER;
    }
    // strnlen stops at cbData, so data needs no terminating zero within that length: "Paint" with
    // a cbData of 3 stores "Pai", and a cbData of 0 stores the empty text.
    const std::string value(data, strnlen(data, cbData));
    return ChangeDatabase([&](Database& db) {
        CreateLevels(db, *levels).value = value;
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValue(HKEY key, const char* subKey, char* value, LONG* cb)
{
    const auto levels = Levels(key, subKey);
    if (!levels || levels->empty()) {
        return ERROR_INVALID_PARAMETER;
    }
    KeyEntry entry;
    if (const LONG found = FindKey(*levels, entry); found != ERROR_SUCCESS) {
        return found;
    }
    const std::string text = entry.value.value_or("");
    if (value && cb && *cb > 0) {
        // One byte is kept back for the zero: "hello" into a buffer of 4 becomes "hel" and its
        // zero. With *cb at 0 or below, nothing is copied.
        const std::size_t take = std::min<std::size_t>(text.size(), static_cast<std::size_t>(*cb) - 1);
        std::memcpy(value, text.data(), take);
        value[take] = '\0';
    }
    if (cb) {
        *cb = static_cast<LONG>(text.size() + 1);
    }
    return ERROR_SUCCESS;
}

// Handles open on a deleted key are not closed: a query through one gives ERROR_BADKEY, while
// setting a value through one creates the path again.
LONG RegDeleteKey(HKEY key, const char* subKey)
{
    const auto levels = Levels(key, subKey);
    if (!levels || levels->empty()) {
        return ERROR_INVALID_PARAMETER;  // the root itself stays
    }
    const std::string lower = Lower(Join(*levels, levels->size()));
    return ChangeDatabase([&](Database& db) {
        if (db.erase(lower) == 0) {
            return ERROR_BADKEY;
        }
        // The backslash limits this to real subkeys: deleting "app" takes "app\x" but leaves
        // "apple". The map is sorted, so the keys with this beginning stand together from
        // lower_bound on, and the loop can stop at the first that differs.
        const std::string under = lower + "\\";
        for (auto it = db.lower_bound(under); it != db.end() && it->first.starts_with(under);) {
            it = db.erase(it);
        }
        return ERROR_SUCCESS;
    });
}

}  // namespace tansy
