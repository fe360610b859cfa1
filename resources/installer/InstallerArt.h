#pragma once
// The installer's artwork, embedded with Qt's resource system under
// ":/installer/": the company logos, bitmaps 520 (empty: outline letters
// on white) and 521 (full: bright letters on cyan), both 528 x 196, and
// the icon "install_ico".

#include "platform/core/Bitmap.h"

#include <memory>

namespace pwinstallart {

inline constexpr unsigned IDB_LOGO_OUTLINE = 520;
inline constexpr unsigned IDB_LOGO_COLOUR = 521;

// The logo as a device bitmap; none for another id.
std::unique_ptr<tansy::CBitmap> LoadLogo(unsigned id);

// The resource path of the icon, for dialog templates.
inline constexpr const char* kIconPath = ":/installer/install_ico.png";

}  // namespace pwinstallart
