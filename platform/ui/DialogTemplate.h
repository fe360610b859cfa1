#pragma once
// A dialog template: the caption, size, font and controls of a dialog as a
// resource script declares them. Positions and sizes are dialog units of the
// template's font (see DialogUnits.h), so a dialog keeps its proportions in
// whatever font the desktop substitutes. Any program can build a dialog from
// one: the framework's CDialog and a window-procedure program alike.

#include "platform/ui/WindowStyles.h"

#include <string>
#include <vector>

namespace tansy {

// The kinds of control a template can hold.
enum class DialogItemKind {
    staticText,    // text; SS_CENTER or SS_RIGHT align it
    groupBox,      // a frame with a caption around other controls
    pushButton,    // a button that sends BN_CLICKED
    defPushButton, // the button Enter presses
    checkBox,      // an automatic check box
    radioButton,   // an automatic radio button; WS_GROUP starts a group
    edit,          // a one-line edit field
    dropDownList,  // a combo box whose list is picked from, not typed into
    icon,          // a 32 x 32 picture; the text is its Qt resource path
};

// The id of controls that nobody addresses (labels and frames).
inline constexpr int IDC_STATIC = -1;

struct DialogItem {
    DialogItemKind kind;
    int id;
    std::string text;
    int x;
    int y;
    int cx;
    int cy;
    unsigned style = 0;
    // A list's initialisation data: its items, added in this order (unsorted)
    // when the dialog is created.
    std::vector<std::string> initStrings = {};
};

// A template with WS_CHILD makes a child dialog (a property page) rather
// than a window of its own.
struct DialogTemplate {
    int id;
    std::string caption;
    int x;
    int y;
    int cx;
    int cy;
    unsigned style;
    int pointSize;
    std::string face;
    std::vector<DialogItem> items;
};

}  // namespace tansy
