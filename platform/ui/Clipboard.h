#pragma once
// The desktop clipboard, as the game uses it: Copy puts one device bitmap
// on it, and Paste takes a picture off it, either a bitmap or a vector
// picture (on this desktop an SVG document) with the size it asks for.
// Tests install a recording fake in place of the desktop's clipboard.

#include "platform/core/Bitmap.h"
#include "platform/core/Metafile.h"

#include <functional>
#include <memory>
#include <string>

namespace tansy {

struct ClipboardPicture {
    enum class Kind { none, bitmap, vector, refused };
    Kind kind = Kind::none;
    // Kind::bitmap: the pixels.
    std::unique_ptr<CBitmap> bitmap;
    // Kind::vector: the suggested size, and the picture played onto a white
    // bitmap of the size given (null when it cannot be played).
    MetafilePict pict;
    std::function<std::unique_ptr<CBitmap>(int cx, int cy)> play;
    // Kind::refused: why the picture on the clipboard cannot be used.
    std::string reason;
};

class CClipboard {
public:
    virtual ~CClipboard() = default;
    // Whether the clipboard holds a bitmap or a vector picture.
    virtual bool OffersPicture() const = 0;
    // Replaces the clipboard's contents by the bitmap (also offered as PNG).
    // False when the clipboard could not take it.
    virtual bool SetBitmap(const CBitmap& bitmap) = 0;
    // The picture on the clipboard, a bitmap before a vector picture. A
    // bitmap whose size sizeAllowed refuses is never decoded.
    using SizeCheck = std::function<bool(int width, int height)>;
    virtual ClipboardPicture GetPicture(const SizeCheck& sizeAllowed) = 0;
};

// The clipboard in use: the desktop's, or the one a test installed.
CClipboard& Clipboard();
// Installs a clipboard for tests; null goes back to the desktop's.
void SetClipboard(CClipboard* clipboard);

// The primary screen's device capabilities.
ScreenCaps GetScreenCaps();

}  // namespace tansy
