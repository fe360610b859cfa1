#pragma once
// The three pages of the Options sheet as dialog templates: Global (103),
// Document (104) and Sound (105), each 183 x 82 dialog units in 8-point
// "MS Sans Serif". A page's caption is the caption of its tab.

#include "platform/ui/DialogTemplate.h"

// The string of the sheet's caption, "Options".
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

const tansy::DialogTemplate& GlobalOptTemplate();
const tansy::DialogTemplate& DocOptTemplate();
const tansy::DialogTemplate& SoundOptTemplate();
