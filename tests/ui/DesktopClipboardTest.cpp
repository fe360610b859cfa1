// The desktop's clipboard: a copied bitmap read back as PNG, pictures that
// other programs put there (bitmaps in their encodings, SVG documents with
// their sizes), and bytes that are empty, too large or not a picture.
#include "platform/ui/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

// The size limit handed to GetPicture. Both sides count and 4096 itself passes, so 5000 x 100
// fails on its width alone.
bool UpTo4096(int width, int height)
{
    return width <= 4096 && height <= 4096;
}

// The clipboard takes ownership of the QMimeData, so it is not deleted here. Each call replaces
// the former contents, which keeps one case from seeing the formats of another.
void Offer(const char* format, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A BMP file header that asks for width x height pixels and holds none.
QByteArray BmpHeader(int width, int height)
{
    // 54 bytes are the 14-byte file header and the 40-byte info header. Both the file size and the
    // pixel offset are set to 54, so the data ends just where the pixels should begin.
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int at, int value) {
        for (int i = 0; i < 4; ++i) {
            // BMP numbers are little-endian, lowest byte first: 5000 is 0x1388 and becomes 88 13
            // 00 00.
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    // One colour plane and 24 bits per pixel; both are 16-bit fields whose high byte stays zero.
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

TEST(DesktopClipboardTest, ACopiedBitmapIsOfferedAsPngWithItsPixels)
{
    CBitmap bitmap(4, 3, 0xFF336699U);
    // The odd pixel lies off centre in a picture that is not square, so swapped axes or flipped
    // rows would put it elsewhere and fail the checks below.
    bitmap.SetPixel(1, 2, 0xFFFF0000U);
    ASSERT_TRUE(Clipboard().SetBitmap(bitmap));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/png"));
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    ASSERT_EQ(png.size(), QSize(4, 3));
    EXPECT_EQ(png.pixel(0, 0), 0xFF336699U);
    EXPECT_EQ(png.pixel(1, 2), 0xFFFF0000U);
    EXPECT_TRUE(Clipboard().OffersPicture());

    // The same picture also has to survive the way back through our own reader.
    const ClipboardPicture back = Clipboard().GetPicture(UpTo4096);
    ASSERT_EQ(back.kind, ClipboardPicture::Kind::bitmap);
    EXPECT_EQ(back.bitmap->Pixel(1, 2), 0xFFFF0000U);
}

TEST(DesktopClipboardTest, BitmapsOfOtherProgramsArePastedAndBadOnesRefused)
{
    QImage image(5, 7, QImage::Format_RGB32);
    image.fill(0xFF00FF00U);
    const struct {
        const char* what;
        const char* format;
        QByteArray bytes;
        ClipboardPicture::Kind kind;
        const char* reason;
    } cases[] = {
        {"a BMP file", "image/bmp", Encoded(image, "BMP"), ClipboardPicture::Kind::bitmap, ""},
        {"a PNG file", "image/png", Encoded(image, "PNG"), ClipboardPicture::Kind::bitmap, ""},
        {"no bytes", "image/png", QByteArray(), ClipboardPicture::Kind::refused,
         "The picture on the Clipboard is empty."},
        {"not a picture", "image/png", QByteArray("not a picture at all"), ClipboardPicture::Kind::refused,
         "The picture on the Clipboard cannot be read."},
        {"beyond the limit, never decoded", "image/bmp", BmpHeader(5000, 100), ClipboardPicture::Kind::refused,
         "The picture on the Clipboard is too large."},
        {"a header with no pixels", "image/bmp", BmpHeader(10, 10), ClipboardPicture::Kind::refused,
         "The picture on the Clipboard cannot be read."},
    };
    for (const auto& c : cases) {
        Offer(c.format, c.bytes);
        // Expected even for the bad bytes: the format on offer is enough here, and the contents
        // are judged only by GetPicture.
        EXPECT_TRUE(Clipboard().OffersPicture()) << c.what;
        const ClipboardPicture picture = Clipboard().GetPicture(UpTo4096);
        EXPECT_EQ(picture.kind, c.kind) << c.what;
        // The 5000 x 100 header has no pixels either, yet the reason must be its size, which shows
        // that the limit is checked before decoding. The 10 x 10 header passes the limit and fails
        // on reading.
        EXPECT_EQ(picture.reason, c.reason) << c.what;
        if (c.kind == ClipboardPicture::Kind::bitmap) {
            EXPECT_EQ(picture.bitmap->Width(), 5);
            // The last pixel of a 5 x 7 picture, so the whole image must have been decoded the
            // right way round.
            EXPECT_EQ(picture.bitmap->Pixel(4, 6), 0xFF00FF00U) << c.what;
        }
    }
}

TEST(DesktopClipboardTest, AnSvgDocumentSuggestsItsSizeAndIsPlayedOnWhite)
{
    // Covers the left half of the 20 x 10 view box and leaves the right half bare for the check of
    // the background.
    const QByteArray rect = R"(<rect x="0" y="0" width="10" height="10" fill="#0000ff"/>)";
    const struct {
        const char* what;
        QByteArray root;
        // Positive extents are a suggested size in hundredths of a millimetre: 50mm gives 5000,
        // and 1in, being 25.4 mm, gives 2540. Negative extents carry only proportions, here 2 to 1
        // from the 20 x 10 view box. Zeros suggest nothing.
        MetafilePict pict;
    } cases[] = {
        {"millimetres",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="50mm" height="25mm" viewBox="0 0 20 10">)",
         {MFP_ANISOTROPIC, 5000, 2500}},
        {"inches",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="0.5in" viewBox="0 0 20 10">)",
         {MFP_ANISOTROPIC, 2540, 1270}},
        {"a view box only keeps the proportions",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)",
         {MFP_ANISOTROPIC, -10000, -5000}},
        {"a relative size is no size",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%">)",
         {MFP_ANISOTROPIC, 0, 0}},
    };
    for (const auto& c : cases) {
        Offer("image/svg+xml", c.root + rect + "</svg>");
        EXPECT_TRUE(Clipboard().OffersPicture()) << c.what;
        const ClipboardPicture picture = Clipboard().GetPicture(UpTo4096);
        ASSERT_EQ(picture.kind, ClipboardPicture::Kind::vector) << c.what;
        EXPECT_EQ(picture.pict.mapMode, c.pict.mapMode) << c.what;
        EXPECT_EQ(picture.pict.xExt, c.pict.xExt) << c.what;
        EXPECT_EQ(picture.pict.yExt, c.pict.yExt) << c.what;
    }
    Offer("image/svg+xml", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)" + rect + "</svg>");
    const ClipboardPicture picture = Clipboard().GetPicture(UpTo4096);
    // 40 x 20 doubles the view box, so the blue square covers x and y from 0 to 19. Point (5, 5)
    // lies inside it and (35, 15) to its right.
    const std::unique_ptr<CBitmap> played = picture.play(40, 20);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->Pixel(5, 5), 0xFF0000FFU) << "the blue square";
    EXPECT_EQ(played->Pixel(35, 15), 0xFFFFFFFFU) << "white beside it";

    // A broken picture is refused, while a clipboard without a picture format gives none, so
    // callers can tell the two apart.
    Offer("image/svg+xml", "<svg unclosed");
    EXPECT_EQ(Clipboard().GetPicture(UpTo4096).kind, ClipboardPicture::Kind::refused);
    Offer("text/plain", "words");
    EXPECT_FALSE(Clipboard().OffersPicture());
    EXPECT_EQ(Clipboard().GetPicture(UpTo4096).kind, ClipboardPicture::Kind::none);
}

}  // namespace
