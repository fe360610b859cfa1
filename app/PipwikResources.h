#pragma once
// The game's resource script: the string table, menu, accelerators and
// toolbar of resource 128, and the images by number.

// Resource and command ids of the game's own (in a namespace of their own,
// as the view and the document declare the ids they handle beside their classes).
namespace pwres {
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDI_DOCUMENT = 129;
inline constexpr unsigned IDB_TILE = 135;
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned ID_NEXT_DRAWING = 32772;
inline constexpr unsigned ID_SELECT_DRAWING = 32773;
inline constexpr unsigned ID_SHOW_COMPLETED = 32774;
inline constexpr unsigned ID_VIEW_FITINWINDOW = 32775;
inline constexpr unsigned ID_VIEW_ACTUALSIZE = 32776;
inline constexpr unsigned ID_VIEW_ZOOMIN = 32777;
inline constexpr unsigned ID_VIEW_ZOOMOUT = 32782;
inline constexpr unsigned ID_NUMBER_DOTS = 32783;
inline constexpr unsigned ID_LETTER_DOTS = 32784;
inline constexpr unsigned ID_HIGHLIGHT_NEXT = 32785;
inline constexpr unsigned ID_OPTIONS = 32789;
inline constexpr unsigned ID_INDICATOR_ZOOM = 59395;
}  // namespace pwres

// Registers every table with the framework (once, before the frame is made).
void RegisterPipwikResources();
