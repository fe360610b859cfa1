#pragma once
// The game's global settings, kept in the private profile "TNSW.INI",
// section "pipwik". The application object owns one instance and installs
// it here; the document, the view and the dialogs read and change it through
// AppSettings(), the one way to the settings.

#include <cstdint>
#include <string>

inline constexpr char kIniFile[] = "TNSW.INI";
inline constexpr char kAppSection[] = "pipwik";

// Open kinds: the Open dialog's filter index, or 1 after Next Drawing; any
// other value leaves the choice to the file name.
inline constexpr int kOpenDrawing = 1;
inline constexpr int kOpenBitmap = 2;
inline constexpr int kOpenGif = 3;
inline constexpr int kOpenByName = 4;

class CAppSettings {
public:
    CAppSettings() = default;
    virtual ~CAppSettings() = default;
    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    // Reads "thresh" (low 16 bits, a stored 0 means 10), "snddot", "sndfnd"
    // and "sndfnd_delay" with their defaults.
    void Load();
    // Writes the four keys back, in that order, as decimal text.
    void Save() const;

    std::string m_iniFile = kIniFile;
    // How far (drawing pixels) a click may be from a dot or handle and still hit it.
    std::uint16_t m_thresh = 10;
    int m_soundDot = 1;
    int m_soundFind = 1;
    int m_findDelay = 10;
    // How the next file read or written by the document is treated.
    int m_openKind = kOpenDrawing;
};

// The installed settings, or a defaults object when none is installed
// (tests of single parts, tools).
CAppSettings& AppSettings();
// Installs settings (not owned; null goes back to the defaults) and returns
// the ones installed before.
CAppSettings* SetAppSettings(CAppSettings* settings);

// Settings installed for one scope, the previous ones restored after it:
// a tool that reads every file as a drawing, a test with its own threshold.
class CScopedAppSettings {
public:
    explicit CScopedAppSettings(CAppSettings& settings) : m_previous(SetAppSettings(&settings)) {}
    ~CScopedAppSettings() { SetAppSettings(m_previous); }
    CScopedAppSettings(const CScopedAppSettings&) = delete;
    CScopedAppSettings& operator=(const CScopedAppSettings&) = delete;

private:
    CAppSettings* m_previous;
};
