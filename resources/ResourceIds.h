#pragma once
// The numbers of the game's resource script: its commands, the frame's
// resource, the dialogs, bitmaps, icons and cursors. Every part of the game
// names a resource by these; the framework's own ids are in
// platform/core/CommandIds.h.

// The frame's menu, accelerators, toolbar, icon and document string.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDD_ABOUTBOX = 100;

// The Options sheet: its caption string and its three pages.
inline constexpr unsigned IDS_OPTIONS = 102;
inline constexpr int IDD_GLOBALOPT = 103;
inline constexpr int IDD_DOCOPT = 104;
inline constexpr int IDD_SOUNDOPT = 105;
// Controls of the Sound page.
inline constexpr int IDC_SOUNDDOT = 1000;
inline constexpr int IDC_SOUNDFIND = 1001;
inline constexpr int IDC_FINDDELAY = 1002;
// Controls of the Document page.
inline constexpr int IDC_LINEWIDTH = 1008;
inline constexpr int IDC_PRIZESOUND = 1009;
inline constexpr int IDC_BROWSE = 1010;
inline constexpr int IDC_FONT = 1011;
// Controls of the Global page.
inline constexpr int IDC_HIGHLIGHTNEXT = 1012;
inline constexpr int IDC_NUMBERS = 1013;
inline constexpr int IDC_LETTERS = 1014;
inline constexpr int IDC_PATTERNBACK = 1015;
inline constexpr int IDC_PERFECTFIT = 1016;
inline constexpr int IDC_MAXDISTANCE = 1017;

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
