#pragma once
// An icon whose plain image is at hand and whose image of twice the detail
// is read only when something first asks it for more pixels than the plain
// image has: on a plain screen that is never, and a start on one reads no
// doubled artwork it will not show. A window moved to a doubled screen
// later still gets the sharp image at its first paint there.

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>

namespace tansy {

// readDoubled gives the image at twice the detail, its device pixel ratio
// 2, or a null image when there is none; it is called at most once.
QIcon IconWithDetailOnDemand(const QPixmap& plain, std::function<QImage()> readDoubled);

}  // namespace tansy
