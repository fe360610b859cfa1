#include "model/ClipboardRules.h"

#include "platform/core/MulDiv.h"

#include <algorithm>
#include <cstdint>

using namespace tansy;

namespace {

// Sizes are worked out in 64 bits so that no product of a screen size and
// an extent can overflow; a zero divisor (a screen that reports no size)
// gives nothing rather than a fault.
std::int64_t Divide(std::int64_t a, std::int64_t b)
{
    return b == 0 ? 0 : a / b;
}

int Saturate(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

SIZE MetafileBitmapSize(const MetafilePict& pict, const ScreenCaps& screen, SIZE client)
{
    if (pict.mapMode != MFP_ISOTROPIC && pict.mapMode != MFP_ANISOTROPIC) {
        // In the text mapping the extents are pixels already.
        return SIZE{pict.xExt, pict.yExt};
    }
    if (pict.xExt == 0) {
        return client;
    }
    const std::int64_t hr = screen.horzRes;
    const std::int64_t vr = screen.vertRes;
    const std::int64_t hs = screen.horzSize;
    const std::int64_t vs = screen.vertSize;
    if (pict.xExt > 0) {
        return SIZE{Saturate(Divide(hr * pict.xExt, hs) / 100), Saturate(Divide(vr * pict.yExt, vs) / 100)};
    }
    const std::int64_t ax = -static_cast<std::int64_t>(pict.xExt);
    const std::int64_t ay = -static_cast<std::int64_t>(pict.yExt);
    const std::int64_t scale =
        std::min(Divide(Divide(hs * client.cx * 100, hr), ax), Divide(Divide(vs * client.cy * 100, vr), ay));
    return SIZE{Saturate(Divide(hr * ax * scale, hs) / 100), Saturate(Divide(vr * ay * scale, vs) / 100)};
}

PrinterMapping ComputePrinterMapping(const PrinterCaps& printer, SIZE extent)
{
    const std::int64_t hr = printer.horzRes;
    const std::int64_t vr = printer.vertRes;
    const std::int64_t lx = printer.logPixelsX;
    const std::int64_t ly = printer.logPixelsY;
    const std::int64_t w = std::max(1, extent.cx);
    const std::int64_t h = std::max(1, extent.cy);
    PrinterMapping mapping;
    mapping.viewportOrg = POINT{static_cast<int>(lx / 2), static_cast<int>(ly)};
    mapping.windowExt = SIZE{static_cast<int>(w), static_cast<int>(h)};
    if (MulDiv(printer.vertRes, 100, static_cast<int>(h)) < MulDiv(printer.horzRes, 100, static_cast<int>(w))) {
        mapping.viewportExt = SIZE{Saturate((vr - ly) * w / h), Saturate(vr - ly)};
    } else {
        mapping.viewportExt = SIZE{Saturate(hr - lx), Saturate((hr - lx) * h / w)};
    }
    return mapping;
}
