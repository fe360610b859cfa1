#pragma once
// The game's global settings, kept in the private profile "TNSW.INI",
// section "pipwik". The application object owns one instance; the model and
// the view read it through CSettingsSource.

#include "model/Settings.h"

#include <cstdint>
#include <string>

inline constexpr char kIniFile[] = "TNSW.INI";
inline constexpr char kAppSection[] = "pipwik";

// Open kinds: the Open dialog's filter index, or 1 after Next Drawing.
inline constexpr int kOpenDrawing = 1;
inline constexpr int kOpenBitmap = 2;
inline constexpr int kOpenGif = 3;
inline constexpr int kOpenByName = 4;

class CAppSettings : public CSettingsSource {
public:
    // The first settings object made is the application's (the one the
    // views and dialogs read through AppSettings()) until it goes.
    CAppSettings();
    ~CAppSettings() override;
    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    // Reads "thresh" (low 16 bits, a stored 0 means 10), "snddot", "sndfnd"
    // and "sndfnd_delay" with their defaults.
    void Load();
    // Writes the four keys back, in that order, as decimal text.
    void Save() const;

    unsigned Thresh() const override { return m_thresh; }
    int OpenKind() const override { return m_openKind; }

    std::string m_iniFile = kIniFile;
    std::uint16_t m_thresh = 10;
    int m_soundDot = 1;
    int m_soundFind = 1;
    int m_findDelay = 10;
    int m_openKind = kOpenDrawing;
};

// The application's settings, or defaults when no application exists (tests
// of single parts, tools).
CAppSettings& AppSettings();
