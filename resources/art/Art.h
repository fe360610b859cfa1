#pragma once
// The game's artwork, embedded with Qt's resource system under ":/pipwik/":
// bitmap128.png (the toolbar's nine 30 x 30 images side by side),
// icon128.png and icon129.png (the program's and the drawing file's icons,
// 32 x 32, with 16 x 16 forms named *_16.png), bitmap135.png (the 8 x 8
// background tile) and cursor3005.png / cursor3007.png (the pencils, with
// their forms for a doubled screen, cursor3005@2x.png / cursor3007@2x.png).

#include "platform/core/Bitmap.h"
#include "platform/ui/Cursor.h"
#include "resources/ResourceIds.h"

#include <QIcon>
#include <QImage>

#include <memory>
#include <vector>

namespace pwart {

// The Qt resource path of a bitmap (128, 135), an icon (128, 129) or a
// cursor (3005, 3007); empty for other ids.
const char* BitmapPath(unsigned id);
const char* IconPath(unsigned id);
const char* CursorPath(unsigned id);

// The art the game's first window needs: its icon at both sizes, each
// plain and doubled, the toolbar's plain strip, the toolbar and the pencils
// as drawn for the application's screen, and the background tile. Asked
// once the application object exists, which knows the screen.
std::vector<QString> FirstWindowArt();

// The background tile, bitmap 135, as a device bitmap for a pattern brush.
std::shared_ptr<const tansy::CBitmap> PatternTile();

// An icon with its 32 x 32 and 16 x 16 images.
QIcon LoadIcon(unsigned id);

// A pencil cursor with its hot spot: (4, 2) for 3005, (14, 2) for its
// mirror image 3007. Other ids give null, the window class's arrow. On a
// screen of devicePixelRatio 2 (0: the application's) the pencils drawn at
// twice the size keep them sharp and of their size.
tansy::HCURSOR LoadCursor(unsigned id, double devicePixelRatio = 0);

}  // namespace pwart
