// The SVG module: the only code that calls the toolkit's SVG library,
// loaded at its first use.
#include "platform/svgsupport/SvgSupportServices.h"

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <memory>

namespace tansy {
namespace {

SvgDrawing ReadDrawing(const QByteArray& svg)
{
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (!renderer->isValid()) {
        return {};
    }
    return [renderer](QPainter& painter, const QRectF& target) { renderer->render(&painter, target); };
}

constexpr SvgSupportServices kServices = {&ReadDrawing};

}  // namespace
}  // namespace tansy

extern "C" __attribute__((visibility("default"))) const tansy::SvgSupportServices* PwSvgSupportServices()
{
    return &tansy::kServices;
}
