#pragma once
// The program's resources by number, as a resource script gives them: the
// string table, menus, accelerator tables, toolbars and images. The program
// registers its tables once at start-up; the framework loads them by id when
// it builds a frame, shows a prompt or makes a document template.

#include <string>
#include <vector>

class QIcon;
class QImage;

namespace tansy {

struct MenuItem {
    std::string text;  // "&Open...\tCtrl+O": the part after the tab is the key hint shown
    unsigned id = 0;   // 0 with no popup: a separator
    std::vector<MenuItem> popup;

    static MenuItem Separator() { return MenuItem{}; }
    bool IsSeparator() const { return id == 0 && popup.empty(); }
};

// Key modifiers of an accelerator entry.
enum AccelFlags : unsigned { FCONTROL = 0x08, FSHIFT = 0x04, FALT = 0x10 };

struct Accelerator {
    int key = 0;  // a Qt::Key value
    unsigned flags = 0;
    unsigned id = 0;
};

struct ToolBarResource {
    int buttonWidth = 0;
    int buttonHeight = 0;
    unsigned bitmapId = 0;          // the images side by side in button order
    std::vector<unsigned> buttons;  // command ids; 0 is a separator
};

void RegisterString(unsigned id, std::string text);
// The string, or empty when the table has none.
std::string LoadString(unsigned id);

void RegisterMenu(unsigned id, std::vector<MenuItem> menu);
const std::vector<MenuItem>* LoadMenu(unsigned id);

void RegisterAccelerators(unsigned id, std::vector<Accelerator> table);
const std::vector<Accelerator>* LoadAccelerators(unsigned id);

void RegisterToolBar(unsigned id, ToolBarResource toolbar);
const ToolBarResource* LoadToolBar(unsigned id);

// Images by kind and id (bitmaps and icons are numbered apart, as in a
// resource script), as Qt resource paths.
// An icon has a 32 x 32 image and a 16 x 16 one (smallIcon, same id).
enum class ImageKind { bitmap, icon, smallIcon };
void RegisterImage(ImageKind kind, unsigned id, std::string qtResourcePath);
// The image, or a null image when none is registered or it cannot be read.
QImage LoadImage(ImageKind kind, unsigned id);
// The image as a screen of devicePixelRatio shows it (0: the application's):
// on a doubled screen the artwork's image of twice the detail, with
// devicePixelRatio 2, when it has one (see platform/ui/DoubledArt.h).
QImage LoadImageForScreen(ImageKind kind, unsigned id, double devicePixelRatio = 0);
// Icon id for every screen: its 32 x 32 and 16 x 16 images, each with its
// doubled form where the artwork has one. Null when no image is registered.
QIcon LoadIconForScreens(unsigned id);

// The two halves of a prompt string "status text\ntooltip".
std::string PromptStatusText(unsigned id);
std::string PromptTooltip(unsigned id);

}  // namespace tansy
