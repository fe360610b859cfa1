/*
 * Builds throwaway folders and points the process environment at them, so that lookups of home,
 * configuration or runtime folders end up there. IsolateEnvironment has to come before
 * HideSoundServer, which writes its file below the HOME set by the former. The file helpers work
 * on raw bytes; a failed write throws, while an unreadable file gives an empty string.
 */
#include "tests/support/TestEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pwtest {
namespace {

std::string MakeTempDirectory()
{
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string, which then
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "pipwik-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    return pattern;
}

}  // namespace

void IsolateEnvironment()
{
    // Being static, it is made once and the exit handler can use it without a capture. The handler
    // is registered after the string is built, so it runs before the string is destroyed.
    static const std::string root = MakeTempDirectory();
    const std::string home = root + "/home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    const std::string runtime = root + "/runtime";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("TANSY_PREFIX", (root + "/tansy").c_str(), 1);
    unsetenv("TANSY_DRIVES");
    std::atexit([] { std::filesystem::remove_all(root); });
}

void HideSoundServer()
{
    unsetenv("PULSE_SERVER");
    const std::string config = std::string(std::getenv("HOME")) + "/pulse-client.conf";
    WriteFile(config, "autospawn = no\n");
    setenv("PULSE_CLIENTCONFIG", config.c_str(), 1);
}

TempDir::TempDir() : m_path(MakeTempDirectory())
{
}

TempDir::~TempDir()
{
    // The overload with an error code does not throw for file system errors, which would end the
    // program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path)
{
    // True for folders too, since only the success of stat counts.
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::string TestDataDir()
{
#ifdef PW_TESTDATA_DIR
    // canonical throws for a path that does not exist, hence the check first.
    if (std::filesystem::is_directory(PW_TESTDATA_DIR)) {
        return std::filesystem::canonical(PW_TESTDATA_DIR).string();
    }
#endif
    return {};
}

}  // namespace pwtest
