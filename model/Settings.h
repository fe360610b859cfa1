#pragma once
// The application settings that the drawing model reads. The application
// object owns them; the model sees them only through this interface, so
// that it never depends on the application.

class CSettingsSource {
public:
    virtual ~CSettingsSource() = default;
    // How far (view pixels) a click may be from a dot or handle and still hit it.
    virtual unsigned Thresh() const = 0;
    // How the next file read or written by the document is treated:
    // 1 drawing, 2 bitmap file, 3 GIF file, any other value by the file name.
    virtual int OpenKind() const = 0;
};

// Installs the source (not owned); null restores the defaults (10 pixels, drawing).
void SetSettingsSource(const CSettingsSource* source);
const CSettingsSource& Settings();
