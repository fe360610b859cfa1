#pragma once
// What every test program shares: a private temporary home for the whole
// run, fresh temporary directories for single tests, and small file helpers.

#include <cstdint>
#include <string>
#include <vector>

namespace pwtest {

// Points HOME, XDG_*, TANSY_PREFIX and TANSY_DRIVES at a temporary folder
// (made once per test program) so that no test touches the real ones.
void IsolateEnvironment();

// After IsolateEnvironment: no sound server is reachable (none runs in the
// private runtime folder, the outer session's is hidden) and the sound
// client may not start one, so the program sees a machine without audio.
void HideSoundServer();

// A directory that exists for the life of the object and is removed with it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void WriteFile(const std::string& path, const std::string& bytes);
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// The shared test data folder (BMP and GIF suites), or empty when absent.
std::string TestDataDir();

}  // namespace pwtest
