#include "applogic/Cues.h"

#include "applogic/CueLanguage.h"

#include "platform/core/Paths.h"
#include "platform/core/Sound.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

bool FitsWith(std::size_t length, std::size_t extra)
{
    // Room for the text and its terminator in the cue buffer.
    return length + extra < kCuePathSize;
}

bool HasWaveExtension(const char* name)
{
    return std::strstr(name, ".WAV") || std::strstr(name, ".Wav") || std::strstr(name, ".wav");
}

// A name that already says where the file is: a drive path or a host path.
// The Browse button of the drawing's options stores such full paths.
bool IsFullPath(const char* name)
{
    return name[0] == '/' ||
           (std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' && (name[2] == '\\' || name[2] == '/'));
}

// A letter of the Windows-1252 code page, the ANSI code page the labels and
// prize sounds are written in: whatever the host's locale says, accented
// letters such as \xC9 count and the multiplication and division signs do not.
bool IsLetter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    }
    if (u >= 0xC0) {
        return u != 0xD7 && u != 0xF7;
    }
    // f with hook, S/s and Z/z with caron, OE/oe, Y with diaeresis, the
    // ordinal indicators and micro.
    constexpr std::array<unsigned char, 11> kOtherLetters = {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C,
                                                             0x9E, 0x9F, 0xAA, 0xB5, 0xBA};
    return std::find(kOtherLetters.begin(), kOtherLetters.end(), u) != kOtherLetters.end();
}

// The folder of the cue set of the user's language inside the program's
// directory ("voices\\de\\"), or "" to speak the program directory's own cues.
std::string CueSetFolder(const std::string& programDir)
{
    const std::string language = ChooseCueLanguage(LocaleVariablesFromEnvironment(), [&](const std::string& name) {
        const auto host = tansy::DosToHostPath(programDir + "voices\\" + name);
        std::error_code error;
        return host && std::filesystem::is_directory(*host, error);
    });
    return language.empty() ? std::string() : "voices\\" + language + "\\";
}

bool PlayFromParts(const char* name)
{
    const int value = std::atoi(name);
    if (value > 20 && value % 10 != 0) {
        if (!PlayCue(std::to_string(value - value % 10).c_str(), kCueWait)) {
            return false;
        }
        return PlayCue(std::to_string(value % 10).c_str(), kCueWait);
    }
    if (std::strlen(name) == 2 && IsLetter(name[0]) && IsLetter(name[1])) {
        const char first[2] = {name[0], '\0'};
        const char second[2] = {name[1], '\0'};
        if (!PlayCue(first, kCueWait)) {
            return false;
        }
        return PlayCue(second, kCueWait);
    }
    return false;
}

}  // namespace

void BuildCuePath(const char* name, char (&path)[kCuePathSize])
{
    std::string dir = tansy::GetModuleFileName();
    if (dir.size() >= kCuePathSize) {
        dir.resize(kCuePathSize - 1);
    }
    const auto cut = dir.find_last_of("\\:");
    if (cut != std::string::npos) {
        dir.resize(cut + 1);
        if (dir.back() == ':') {
            dir += '\\';
        }
        dir += CueSetFolder(dir);
    }
    const std::string file = FitsWith(dir.size(), std::strlen(name)) ? std::string(name) : std::string("?");
    const std::string full = (dir + file).substr(0, kCuePathSize - 1);
    std::memcpy(path, full.c_str(), full.size() + 1);
}

bool PlayCue(const char* name, unsigned flags)
{
    tansy::PlaySound(nullptr, 0);
    if (!name || !*name) {
        return false;
    }
    std::string path;
    if (IsFullPath(name)) {
        path = name;
    } else {
        char buffer[kCuePathSize];
        BuildCuePath(name, buffer);
        path = buffer;
    }
    bool playable = path.back() != '?';
    if (!HasWaveExtension(name)) {
        playable = playable && FitsWith(path.size(), 4);
        path += ".WAV";
    }
    if (playable && tansy::PlaySound(path.c_str(), flags | tansy::SND_FILENAME | tansy::SND_NODEFAULT)) {
        return true;
    }
    return PlayFromParts(name);
}
