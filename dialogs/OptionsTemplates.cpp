/*
 * Describes the three option pages as data: each function returns one template with its controls,
 * their places and styles. Page adds the size, style and font they share, so a change to those
 * constants reaches all three pages. Each template is a local static, built on first use and then
 * handed out by reference for the rest of the run.
 */
#include "dialogs/OptionsTemplates.h"

using namespace tansy;

namespace {

constexpr unsigned kPageStyle = WS_CHILD | WS_CAPTION;
constexpr int kPageWidth = 183;
constexpr int kPageHeight = 82;
constexpr int kPagePointSize = 8;
constexpr char kPageFace[] = "MS Sans Serif";

// Takes the items by value and moves them on, so the list built by the caller is not copied again
// here.
DialogTemplate Page(int id, const char* caption, std::vector<DialogItem> items)
{
    return DialogTemplate{id,        caption,         0, 0, kPageWidth, kPageHeight, kPageStyle, kPagePointSize,
                          kPageFace, std::move(items)};
}

}  // namespace

// Numbers opens the radio group with WS_GROUP and Letters must follow it directly: the page's
// exchange starts at IDC_NUMBERS and counts from there, giving 0 for numbers and 1 for letters.
const DialogTemplate& GlobalOptTemplate()
{
    using K = DialogItemKind;
    static const DialogTemplate page =
        Page(IDD_GLOBALOPT, "Global",
             {
                 {K::checkBox, IDC_PERFECTFIT, "Scale for Perfect Fit", 7, 7, 80, 10, WS_TABSTOP},
                 {K::checkBox, IDC_PATTERNBACK, "TN Background", 7, 22, 80, 10, WS_TABSTOP},
                 {K::checkBox, IDC_HIGHLIGHTNEXT, "Highlight Next Dot", 7, 37, 80, 10, WS_TABSTOP},
                 {K::staticText, IDC_STATIC, "Max Distance from Dot (in pixels)", 7, 57, 104, 8},
                 {K::edit, IDC_MAXDISTANCE, "", 116, 54, 21, 14, ES_AUTOHSCROLL | WS_TABSTOP},
                 {K::groupBox, IDC_STATIC, "Dot Labels", 100, 8, 76, 37},
                 {K::radioButton, IDC_NUMBERS, "Numbers", 107, 19, 44, 10, WS_GROUP | WS_TABSTOP},
                 {K::radioButton, IDC_LETTERS, "Letters", 107, 32, 44, 10},
             });
    return page;
}

// ES_NUMBER only keeps typed input to digits; the range of the line width is checked in CDocOpt's
// exchange. The group box spans 7 to 176, which leaves the same margin of 7 on the right of the
// 183 wide page.
const DialogTemplate& DocOptTemplate()
{
    using K = DialogItemKind;
    static const DialogTemplate page =
        Page(IDD_DOCOPT, "Document",
             {
                 {K::staticText, IDC_STATIC, "Line Width", 7, 10, 35, 8},
                 {K::edit, IDC_LINEWIDTH, "", 59, 7, 18, 14, ES_NUMBER | WS_TABSTOP},
                 {K::edit, IDC_PRIZESOUND, "", 13, 38, 157, 14, ES_AUTOHSCROLL | WS_TABSTOP},
                 {K::pushButton, IDC_BROWSE, "Browse...", 66, 56, 50, 14, WS_TABSTOP},
                 {K::pushButton, IDC_FONT, "Font...", 104, 7, 50, 14, WS_TABSTOP},
                 {K::groupBox, IDC_STATIC, "Audio Prize File", 7, 28, 169, 46},
             });
    return page;
}

// The last three items read as one sentence on a row: the check box ends at 7 + 76 = 83, where the
// edit begins, and "seconds" follows at 105, just past the edit's end at 102.
const DialogTemplate& SoundOptTemplate()
{
    using K = DialogItemKind;
    static const DialogTemplate page =
        Page(IDD_SOUNDOPT, "Sound",
             {
                 {K::checkBox, IDC_SOUNDDOT, "&Dot Connected", 7, 7, 64, 10, WS_TABSTOP},
                 {K::checkBox, IDC_SOUNDFIND, "&Find Next Dot After", 7, 22, 76, 10, WS_TABSTOP},
                 {K::edit, IDC_FINDDELAY, "", 83, 21, 19, 12, ES_NUMBER | WS_TABSTOP},
                 {K::staticText, IDC_STATIC, "seconds", 105, 22, 28, 8},
             });
    return page;
}
