// The desktop's clipboard over Qt. A copied bitmap goes on as an image,
// which the desktop offers in its image formats, and as PNG bytes named
// outright so that every program of this desktop can paste it. Pasting
// reads the encoded bytes itself, so that a picture's size is checked
// before any pixel memory is taken for it.
#include "platform/ui/Clipboard.h"

#include "platform/svgsupport/SvgSupportServices.h"
#include "platform/ui/ModuleServices.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace tansy {

namespace {

constexpr char kSvgMime[] = "image/svg+xml";
constexpr char kPngMime[] = "image/png";

QImage WrapBitmap(const CBitmap& bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                  QImage::Format_RGB32);
}

std::unique_ptr<CBitmap> ToBitmap(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto bitmap = std::make_unique<CBitmap>(rgb.width(), rgb.height(), CBitmap::NoFill{});
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(bitmap->Scanline(y), rgb.constScanLine(y), static_cast<std::size_t>(bitmap->BytesPerLine()));
    }
    return bitmap;
}

// A length of the SVG root in hundredths of a millimetre, or none when it
// is missing, relative (a percentage) or not a number.
std::optional<double> PhysicalLength(QStringView text)
{
    static const struct {
        const char* unit;
        double hundredthsMm;
    } kUnits[] = {{"mm", 100.0},         {"cm", 1000.0},       {"in", 2540.0},
                  {"pt", 2540.0 / 72.0}, {"pc", 2540.0 / 6.0}, {"px", 2540.0 / 96.0}};
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty() || trimmed.endsWith('%')) {
        return std::nullopt;
    }
    double scale = 2540.0 / 96.0;  // a bare number is in CSS pixels
    QString number = trimmed;
    for (const auto& unit : kUnits) {
        if (trimmed.endsWith(QLatin1String(unit.unit))) {
            scale = unit.hundredthsMm;
            number.chop(2);
            break;
        }
    }
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value * scale;
}

int ClampExtent(double value)
{
    return static_cast<int>(std::lround(std::min(value, 1.0e9)));
}

// The size the SVG document suggests: its physical width and height, else
// its view box's proportions as negative extents, else no size.
std::optional<MetafilePict> SvgPict(const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    while (!xml.atEnd() && !xml.isStartElement()) {
        xml.readNext();
    }
    if (!xml.isStartElement() || xml.name() != QLatin1String("svg")) {
        return std::nullopt;
    }
    const QXmlStreamAttributes attributes = xml.attributes();
    MetafilePict pict;
    const auto width = PhysicalLength(attributes.value("width"));
    const auto height = PhysicalLength(attributes.value("height"));
    if (width && height) {
        pict.xExt = std::max(1, ClampExtent(*width));
        pict.yExt = std::max(1, ClampExtent(*height));
        return pict;
    }
    const QStringList box = attributes.value("viewBox").toString().simplified().replace(',', ' ').split(' ');
    if (box.size() == 4) {
        const double w = box[2].toDouble();
        const double h = box[3].toDouble();
        if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
            // Keep the proportions in whole numbers that stay small.
            const double scale = 10000.0 / std::max(w, h);
            pict.xExt = -std::max(1, ClampExtent(w * scale));
            pict.yExt = -std::max(1, ClampExtent(h * scale));
        }
    }
    return pict;
}

ClipboardPicture Refused(std::string reason)
{
    ClipboardPicture picture;
    picture.kind = ClipboardPicture::Kind::refused;
    picture.reason = std::move(reason);
    return picture;
}

// The first encoded image format the clipboard holds, other than SVG.
QString EncodedImageFormat(const QMimeData& data)
{
    if (data.hasFormat(kPngMime)) {
        return kPngMime;
    }
    for (const QString& format : data.formats()) {
        if (format.startsWith("image/") && format != kSvgMime) {
            return format;
        }
    }
    return {};
}

ClipboardPicture DecodeBitmap(QByteArray bytes, const CClipboard::SizeCheck& sizeAllowed)
{
    if (bytes.isEmpty()) {
        return Refused("The picture on the Clipboard is empty.");
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size check below is the one that decides; Qt's own limit must not
    // refuse first.
    reader.setAllocationLimit(0);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        return Refused("The picture on the Clipboard cannot be read.");
    }
    if (!sizeAllowed(size.width(), size.height())) {
        return Refused("The picture on the Clipboard is too large.");
    }
    const QImage image = reader.read();
    if (image.isNull() || image.size() != size) {
        return Refused("The picture on the Clipboard cannot be read.");
    }
    ClipboardPicture picture;
    picture.kind = ClipboardPicture::Kind::bitmap;
    picture.bitmap = ToBitmap(image);
    return picture;
}

// Loaded once, at the first SVG picture; null for good when it cannot be.
const SvgSupportServices* SvgServices()
{
    static const auto* services = LoadModuleServicesOrWarn<SvgSupportServices>(
        {"svg-support", kSvgSupportModuleBegin, kSvgSupportModuleEnd}, PW_SVG_SUPPORT_ENTRY);
    return services;
}

ClipboardPicture DecodeSvg(const QByteArray& svg)
{
    const auto pict = SvgPict(svg);
    const SvgSupportServices* services = pict ? SvgServices() : nullptr;
    SvgDrawing drawing = services != nullptr ? services->readDrawing(svg) : SvgDrawing();
    if (!drawing) {
        return Refused("The picture on the Clipboard cannot be read.");
    }
    ClipboardPicture picture;
    picture.kind = ClipboardPicture::Kind::vector;
    picture.pict = *pict;
    picture.play = [drawing = std::move(drawing)](int cx, int cy) -> std::unique_ptr<CBitmap> {
        auto bitmap = std::make_unique<CBitmap>(cx, cy, 0xFFFFFFFFU);
        QImage target(reinterpret_cast<uchar*>(bitmap->Bits()), cx, cy, bitmap->BytesPerLine(), QImage::Format_RGB32);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing(painter, QRectF(0, 0, cx, cy));
        return bitmap;
    };
    return picture;
}

class CDesktopClipboard : public CClipboard {
public:
    bool OffersPicture() const override
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data != nullptr &&
               (data->hasImage() || !EncodedImageFormat(*data).isEmpty() || data->hasFormat(kSvgMime));
    }

    bool SetBitmap(const CBitmap& bitmap) override
    {
        const QImage image = WrapBitmap(bitmap).copy();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG")) {
            return false;
        }
        auto* data = new QMimeData;
        data->setImageData(image);
        data->setData(kPngMime, png);
        QGuiApplication::clipboard()->setMimeData(data);
        return true;
    }

    ClipboardPicture GetPicture(const SizeCheck& sizeAllowed) override
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data == nullptr) {
            return {};
        }
        const QString encoded = EncodedImageFormat(*data);
        if (!encoded.isEmpty()) {
            return DecodeBitmap(data->data(encoded), sizeAllowed);
        }
        if (data->hasImage()) {
            // An image handed over inside this program, already decoded.
            const QImage image = qvariant_cast<QImage>(data->imageData());
            if (image.isNull()) {
                return Refused("The picture on the Clipboard cannot be read.");
            }
            if (!sizeAllowed(image.width(), image.height())) {
                return Refused("The picture on the Clipboard is too large.");
            }
            ClipboardPicture picture;
            picture.kind = ClipboardPicture::Kind::bitmap;
            picture.bitmap = ToBitmap(image);
            return picture;
        }
        if (data->hasFormat(kSvgMime)) {
            return DecodeSvg(data->data(kSvgMime));
        }
        return {};
    }
};

CClipboard* g_installed = nullptr;

}  // namespace

CClipboard& Clipboard()
{
    static CDesktopClipboard desktop;
    return g_installed != nullptr ? *g_installed : desktop;
}

void SetClipboard(CClipboard* clipboard)
{
    g_installed = clipboard;
}

ScreenCaps GetScreenCaps()
{
    ScreenCaps caps;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        caps.horzRes = pixels.width();
        caps.vertRes = pixels.height();
        caps.horzSize = static_cast<int>(std::lround(screen->physicalSize().width()));
        caps.vertSize = static_cast<int>(std::lround(screen->physicalSize().height()));
    }
    return caps;
}

}  // namespace tansy
