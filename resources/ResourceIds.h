#pragma once
// The numbers of the game's resource script: its commands, the frame's
// resource, the dialogs, bitmaps, icons and cursors. Every part of the game
// names a resource by these; the framework's own ids are in
// platform/core/CommandIds.h.

// The frame's menu, accelerators, toolbar, icon and document string.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDD_ABOUTBOX = 100;

// Bitmaps, icons and cursors.
inline constexpr unsigned IDB_TOOLBAR = 128;
inline constexpr unsigned IDB_TILE = 135;
inline constexpr unsigned IDI_PROGRAM = 128;
inline constexpr unsigned IDI_DOCUMENT = 129;
inline constexpr unsigned IDC_PENCIL = 3005;
inline constexpr unsigned IDC_PENCIL_MIRRORED = 3007;

// The application's commands.
inline constexpr unsigned ID_NEXT_DRAWING = 32772;
inline constexpr unsigned ID_SELECT_DRAWING = 32773;
// Play mode's own command.
inline constexpr unsigned ID_EDIT_SHOWCOMPLETED = 32774;
// The zoom commands.
inline constexpr unsigned ID_VIEW_FITINWINDOW = 32775;
inline constexpr unsigned ID_VIEW_ACTUALSIZE = 32776;
inline constexpr unsigned ID_VIEW_ZOOMIN = 32777;
inline constexpr unsigned ID_VIEW_ZOOMOUT = 32782;
// The label toggles of the toolbar.
inline constexpr unsigned ID_VIEW_NUMBERDOTS = 32783;
inline constexpr unsigned ID_VIEW_LETTERDOTS = 32784;
inline constexpr unsigned ID_VIEW_HIGHLIGHTNEXT = 32785;
// The document's create modes.
inline constexpr unsigned ID_CREATEMODE_DOTLAYOUT = 32787;
inline constexpr unsigned ID_CREATEMODE_CONNECTINGLINES = 32788;
inline constexpr unsigned ID_EDIT_OPTIONS = 32789;

// The status bar's zoom pane.
inline constexpr unsigned ID_INDICATOR_ZOOM = 59395;
