/*
 * Fills the framework's resource tables with the game's texts, menu, keys, toolbar and pictures.
 * Entries are tied together by number: one command id can have a prompt, a menu item, a key and a
 * toolbar button, each in its own table. RegisterPipwikResources is the one entry point and runs
 * the three helpers before adding the toolbar and images itself. The CPipwikApp constructor calls
 * it ahead of its first LoadString, and the main frame later loads the toolbar from here.
 */
#include "app/PipwikResources.h"

#include "platform/core/CommandIds.h"
#include "platform/framework/Resources.h"

#include <Qt>


using namespace tansy;

namespace {

// Command texts have two parts split by a newline, a full sentence and then a short name, in the
// manner of MFC prompts and tooltips. For Zoom In these are "Increase Zoom magnification" and
// "Zoom In". Keep the newline when changing a text, or the short name becomes part of the
// sentence.
void RegisterStrings()
{
    // The document string: window title, document name (empty: "Untitled"),
    // new-file name, filter name, filter extension, type id, type name.
    RegisterString(IDR_MAINFRAME, "Pipwik\n\nPipwik\nPipwik Files (*.pwk)\n.PWK\nPipwik.Document\nPipwik Document");
    // The CPipwikApp constructor loads this both as the application name and as the default
    // message box caption, so a change shows in both.
    RegisterString(AFX_IDS_APP_TITLE, "pipwik");
    RegisterString(AFX_IDS_IDLEMESSAGE, "For Help, press F1");
    // CMainFrame lists this id as its second indicator and replaces the text with "100" straight
    // away; the sample is three digits long as well.
    RegisterString(ID_INDICATOR_ZOOM, "888");
    // OnFileOpen uses this as the title of its file dialog.
    RegisterString(AFX_IDS_OPENFILE, "Open");
    RegisterString(AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help.");
    RegisterString(IDS_OPTIONS, "Options");

    // The application's message map handles this command and the next one, and keeps both enabled
    // at all times.
    RegisterString(ID_NEXT_DRAWING, "Open randomly selected pipwik file\nNext Drawing");
    RegisterString(ID_SELECT_DRAWING, "Choose drawing from dialog box\nSelect Drawing");
    RegisterString(ID_EDIT_SHOWCOMPLETED, "Show completed drawing\nShow Completed");
    RegisterString(ID_VIEW_FITINWINDOW, "Adjust zoom to fit drawing within window\nFit in Window");
    RegisterString(ID_VIEW_ACTUALSIZE, "Set zoom to 100%\nView Actual Size");
    RegisterString(ID_VIEW_ZOOMIN, "Increase Zoom magnification\nZoom In");
    RegisterString(ID_VIEW_ZOOMOUT, "Decrease zoom magnification\nZoom Out");
    RegisterString(ID_VIEW_NUMBERDOTS, "Order dots by numbers\nNumber dots");
    RegisterString(ID_VIEW_LETTERDOTS, "Order dots by letters\nLetter dots");
    RegisterString(ID_VIEW_HIGHLIGHTNEXT, "Highlight next dot in order\nHighlight next dot");
    // This id and the next are written as plain numbers, and the Create Mode submenu in
    // RegisterMainMenu repeats them. A number changed in one place must be changed in the other,
    // or the menu item loses its prompt.
    RegisterString(32787, "Add, Remove, or Move dots\nCreate Mode:Dot Layout");
    RegisterString(32788, "Draw the curves to show how to connect the dots\nCreate Mode:Connecting Lines");
    RegisterString(ID_EDIT_OPTIONS, "Set Options for this document as well as global options\nChange option settings");
    RegisterString(ID_EDIT_CLEAR, "Clear all dots if in create mode, clear all connections otherwise\nClear");

    // The framework's standard prompts.
    RegisterString(ID_FILE_NEW, "Create a new document\nNew");
    RegisterString(ID_FILE_OPEN, "Open an existing document\nOpen");
    RegisterString(ID_FILE_SAVE, "Save the active document\nSave");
    RegisterString(ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As");
    RegisterString(ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup");
    RegisterString(ID_FILE_PRINT, "Print the active document\nPrint");
    RegisterString(ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview");
    // Relies on the recent-file ids being consecutive. The range covers four entries, the same
    // number InitInstance passes to LoadStdProfileSettings; a longer list would need more prompts
    // here. The text has no newline and therefore no short name.
    for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id) {
        RegisterString(id, "Open this document");
    }
    RegisterString(ID_APP_ABOUT, "Display program information, version number and copyright\nAbout");
    RegisterString(ID_APP_EXIT, "Quit the application; prompts to save documents\nExit");
    RegisterString(ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy");
    // Cut and Undo have prompts here and keys in RegisterKeys, but no item in the Edit menu.
    RegisterString(ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut");
    RegisterString(ID_EDIT_PASTE, "Insert Clipboard contents\nPaste");
    RegisterString(ID_EDIT_UNDO, "Undo the last action\nUndo");
    RegisterString(ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar");
    RegisterString(ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar");
    RegisterString(ID_HELP_FINDER, "List Help topics\nHelp Topics");
    RegisterString(ID_HELP, "Display help for current task or command\nHelp");
    RegisterString(ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp");
    // The two pane commands are bound to F6 and Shift+F6 in RegisterKeys and do not appear in the
    // menu.
    RegisterString(ID_NEXT_PANE, "Switch to the next window pane\nNext Pane");
    RegisterString(ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane");
}

// Describes the menu bar as a tree. Each item has a text, a command id and a list of children: a
// popup has id 0 and a filled list, a command has its id and an empty list. In the texts, an
// ampersand marks the letter that picks the item from the keyboard, and a tab sets off the
// shortcut shown beside it. That shortcut is only a label, since the keys themselves are bound in
// RegisterKeys.
void RegisterMainMenu()
{
    // One separator value is reused wherever a group of items ends.
    const MenuItem sep = MenuItem::Separator();
    // Registered under the frame's resource number, which the document template in InitInstance
    // also names. The File menu holds just the first of the four recent-file ids.
    RegisterMenu(IDR_MAINFRAME, {
                                    {"&File",
                                     0,
                                     {
                                         {"&Next Drawing\tCtrl+N", ID_NEXT_DRAWING, {}},
                                         {"&Open...\tCtrl+O", ID_FILE_OPEN, {}},
                                         {"S&elect Drawing", ID_SELECT_DRAWING, {}},
                                         {"&Save\tCtrl+S", ID_FILE_SAVE, {}},
                                         {"Save &As...", ID_FILE_SAVE_AS, {}},
                                         sep,
                                         {"&Print...\tCtrl+P", ID_FILE_PRINT, {}},
                                         {"Print Pre&view", ID_FILE_PRINT_PREVIEW, {}},
                                         {"P&rint Setup...", ID_FILE_PRINT_SETUP, {}},
                                         sep,
                                         {"Recent File", ID_FILE_MRU_FILE1, {}},
                                         sep,
                                         {"E&xit", ID_APP_EXIT, {}},
                                     }},
                                    {"&Edit",
                                     0,
                                     {
                                         {"C&lear", ID_EDIT_CLEAR, {}},
                                         {"&Show Completed", ID_EDIT_SHOWCOMPLETED, {}},
                                         sep,
                                         {"&Copy\tCtrl+C", ID_EDIT_COPY, {}},
                                         {"&Paste\tCtrl+V", ID_EDIT_PASTE, {}},
                                         sep,
                                         {"&Options...", ID_EDIT_OPTIONS, {}},
                                         {"&Create Mode",
                                          0,
                                          {
                                              {"&Dot Layout", 32787, {}},
                                              {"&Connecting Lines", 32788, {}},
                                          }},
                                     }},
                                    {"&View",
                                     0,
                                     {
                                         {"&Fit in Window", ID_VIEW_FITINWINDOW, {}},
                                         {"&Actual Size", ID_VIEW_ACTUALSIZE, {}},
                                         {"Zoom &In", ID_VIEW_ZOOMIN, {}},
                                         {"Zoom &Out", ID_VIEW_ZOOMOUT, {}},
                                         sep,
                                         {"&Toolbar", ID_VIEW_TOOLBAR, {}},
                                         {"&Status Bar", ID_VIEW_STATUS_BAR, {}},
                                     }},
                                    {"&Help",
                                     0,
                                     {
                                         {"&Help Topics", ID_HELP_FINDER, {}},
                                         sep,
                                         {"&About Pipwik...", ID_APP_ABOUT, {}},
                                     }},
                                });
}

// Binds each key, with its modifier or 0 for none, to a command id. Several commands have two
// bindings, such as Undo with Ctrl+Z and Alt+Backspace, or Paste with Ctrl+V and Shift+Insert. The
// same key may occur more than once as long as the modifier differs: F1 alone is Help, while
// Shift+F1 is context help. A new shortcut needs an entry here as well as the label in the menu
// text.
void RegisterKeys()
{
    // Ctrl+N is New, although the menu shows it beside Next Drawing.
    RegisterAccelerators(IDR_MAINFRAME, {
                                            {Qt::Key_N, FCONTROL, ID_FILE_NEW},
                                            {Qt::Key_O, FCONTROL, ID_FILE_OPEN},
                                            {Qt::Key_S, FCONTROL, ID_FILE_SAVE},
                                            {Qt::Key_P, FCONTROL, ID_FILE_PRINT},
                                            {Qt::Key_Z, FCONTROL, ID_EDIT_UNDO},
                                            {Qt::Key_X, FCONTROL, ID_EDIT_CUT},
                                            {Qt::Key_C, FCONTROL, ID_EDIT_COPY},
                                            {Qt::Key_V, FCONTROL, ID_EDIT_PASTE},
                                            {Qt::Key_Backspace, FALT, ID_EDIT_UNDO},
                                            {Qt::Key_Delete, FSHIFT, ID_EDIT_CUT},
                                            {Qt::Key_Insert, FCONTROL, ID_EDIT_COPY},
                                            {Qt::Key_Insert, FSHIFT, ID_EDIT_PASTE},
                                            {Qt::Key_F6, 0, ID_NEXT_PANE},
                                            {Qt::Key_F6, FSHIFT, ID_PREV_PANE},
                                            {Qt::Key_F1, FSHIFT, ID_CONTEXT_HELP},
                                            {Qt::Key_F1, 0, ID_HELP},
                                        });
}

}  // namespace

// Uses IDR_MAINFRAME for the document string, menu, keys, toolbar and several images at once. They
// do not collide, because each sort of resource has its own register call and images also carry a
// kind.
void RegisterPipwikResources()
{
    RegisterStrings();
    RegisterMainMenu();
    RegisterKeys();
    // The zeros in the list are not commands but breaks between groups: nine buttons stand in
    // groups of three, three, two and one. CMainFrame::OnCreate loads this entry by the same
    // number and fails if that does not succeed.
    RegisterToolBar(IDR_MAINFRAME, ToolBarResource{30,
                                                   30,
                                                   IDR_MAINFRAME,
                                                   {ID_NEXT_DRAWING, ID_SELECT_DRAWING, ID_EDIT_CLEAR, 0,
                                                    ID_VIEW_NUMBERDOTS, ID_VIEW_LETTERDOTS, ID_VIEW_HIGHLIGHTNEXT, 0,
                                                    ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, 0, ID_FILE_PRINT}});
    // The artwork, embedded with the resource system.
    RegisterImage(ImageKind::bitmap, IDR_MAINFRAME, ":/pipwik/bitmap128.png");
    // This is the picture the About box asks for, by the same kind and number, and shows at 32
    // pixels.
    RegisterImage(ImageKind::icon, IDR_MAINFRAME, ":/pipwik/icon128.png");
    RegisterImage(ImageKind::icon, IDI_DOCUMENT, ":/pipwik/icon129.png");
    // The small icons repeat the numbers of the two icons above; only the kind tells them apart,
    // so a lookup has to name the right one.
    RegisterImage(ImageKind::smallIcon, IDR_MAINFRAME, ":/pipwik/icon128_16.png");
    RegisterImage(ImageKind::smallIcon, IDI_DOCUMENT, ":/pipwik/icon129_16.png");
}
