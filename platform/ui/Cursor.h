#pragma once
// The mouse pointer: where it is on the screen, moving it, and the cursor
// images that windows show under it.

#include "platform/core/WinTypes.h"

#include <memory>

class QCursor;

namespace tansy {

// A cursor made from an image and its hot spot; null stands for the window
// class's arrow.
using HCURSOR = std::shared_ptr<const QCursor>;

// Makes a cursor from an image in Qt's resource system (":/..."), or null
// when the image cannot be read. The hot spot is in the image's own pixels.
// On a screen with more than one device pixel per pixel (devicePixelRatio,
// 0: the application's), the image drawn at twice the size beside it
// ("NAME@2x.png") is taken, so that the cursor keeps its size and stays sharp.
HCURSOR CreateCursorFromResource(const char* qtResourcePath, POINT hotSpot, double devicePixelRatio = 0);

// The pointer's position in screen coordinates.
bool GetCursorPos(POINT* point);
// Moves the pointer to a position in screen coordinates.
bool SetCursorPos(int x, int y);

}  // namespace tansy
