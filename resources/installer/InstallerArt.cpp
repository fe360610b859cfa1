/*
 * Turns one of the two embedded logo PNGs into a device bitmap: the id picks the resource path,
 * the decoded image is brought to 32-bit RGB, and its rows are copied across one by one.
 */
#include "resources/installer/InstallerArt.h"

#include <QImage>

namespace pwinstallart {

std::unique_ptr<tansy::CBitmap> LoadLogo(unsigned id)
{
    const char* path = id == IDB_LOGO_OUTLINE  ? ":/installer/logo520.png"
                       : id == IDB_LOGO_COLOUR ? ":/installer/logo521.png"
                                               : nullptr;
    if (!path) {
        return nullptr;
    }
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    // An image that fails to load stays null through the conversion, so this test covers both
    // steps.
    if (image.isNull()) {
        return nullptr;
    }
    auto bitmap = std::make_unique<tansy::CBitmap>(image.width(), image.height(), tansy::CBitmap::NoFill{});
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(row, row + image.width(), bitmap->Scanline(y));
    }
    return bitmap;
}

}  // namespace pwinstallart
