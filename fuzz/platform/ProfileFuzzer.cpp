// Reads arbitrary bytes as the text of a private profile file, looks up the
// names the programs use, then writes and deletes a key and a section. Every
// input must be read without harm, and writing must change only what it was
// asked to: the new value reads back, and the other keys read as before.

#include "platform/core/Profile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Probe {
    const char* section;
    const char* key;
};

// Keys that stay untouched by the writes below; two share the written key's
// section, so that a write that disturbs its neighbours shows.
constexpr std::array<Probe, 3> kProbes{{{"pipwik", "thresh"}, {"pipwik", "snddot"}, {"Recent File List", "File1"}}};

// The written value holds the characters that mean something to the reader,
// which must come back as plain value text.
constexpr char kSection[] = "pipwik";
constexpr char kKey[] = "sndfnd_delay";
constexpr char kValue[] = "17 ;[x]=y";
constexpr unsigned kValueNumber = 17;

// Lines are split at line feeds, so no value can be one: a safe "missing".
const std::string kMissing = "\n";

using Values = std::array<std::optional<std::string>, kProbes.size()>;

std::string g_hostPath;
std::string g_hostDir;

void RemoveProfileDir()
{
    unlink(g_hostPath.c_str());
    rmdir(g_hostDir.c_str());
}

// The profile lives in a private directory made once per process. A memory
// file system is preferred, as every profile write flushes the file to disk.
const std::string& ProfileFile()
{
    static const std::string file = [] {
        std::string base = "/tmp";
        struct stat st {};
        if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) {
            base = tmp;
        } else if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0) {
            base = "/dev/shm";
        }
        std::string pattern = base + "/pw-fuzz-profile-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        g_hostDir = pattern;
        g_hostPath = g_hostDir + "/FUZZ.INI";
        std::atexit(RemoveProfileDir);
        // Z: is the host's root, so the profile code sees exactly this file.
        std::string dos = "Z:" + g_hostPath;
        if (tansy::ProfileHostPath(dos) != g_hostPath) {
            std::abort();
        }
        return dos;
    }();
    return file;
}

std::optional<std::string> Read(const char* section, const char* key)
{
    std::string value = tansy::GetPrivateProfileString(section, key, kMissing, ProfileFile());
    if (value == kMissing) {
        return std::nullopt;
    }
    return value;
}

Values ReadProbes()
{
    Values values;
    for (std::size_t i = 0; i < kProbes.size(); ++i) {
        values[i] = Read(kProbes[i].section, kProbes[i].key);
    }
    return values;
}

// The probes read as before, but for those in the given section (if any).
void ExpectProbesKept(const Values& before, const char* except)
{
    const Values after = ReadProbes();
    for (std::size_t i = 0; i < kProbes.size(); ++i) {
        if (except && strcasecmp(kProbes[i].section, except) == 0) {
            continue;
        }
        if (after[i] != before[i]) {
            std::abort();
        }
    }
}

void Write(const char* section, const char* key, const char* value)
{
    // The directory is ours: a failed write is a fault, not a refusal.
    if (!tansy::WritePrivateProfileString(section, key, value, ProfileFile())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& file = ProfileFile();
    {
        std::ofstream out(g_hostPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) {
            std::abort();
        }
    }

    const Values before = ReadProbes();
    for (std::size_t i = 0; i < kProbes.size(); ++i) {
        // Both readers must agree that a key is missing.
        const unsigned number = tansy::GetPrivateProfileInt(kProbes[i].section, kProbes[i].key, -5, file);
        if (!before[i] && number != static_cast<unsigned>(-5)) {
            std::abort();
        }
    }

    Write(kSection, kKey, kValue);
    if (Read(kSection, kKey) != kValue || tansy::GetPrivateProfileInt(kSection, kKey, 0, file) != kValueNumber) {
        std::abort();
    }
    ExpectProbesKept(before, nullptr);

    // With the key given twice in the section, a delete uncovers the second
    // one, so only the other keys are checked after deletes.
    Write(kSection, kKey, nullptr);
    ExpectProbesKept(before, nullptr);
    Write(kSection, nullptr, nullptr);
    ExpectProbesKept(before, kSection);
    return 0;
}
