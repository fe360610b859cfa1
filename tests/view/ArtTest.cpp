// The artwork has the sizes the resources promise: the toolbar strip of
// nine 30 x 30 images, the icons, the quiet 8 x 8 yellow-and-white tile
// with its monogram, and the two pencils with their hot spots, sharp on a
// doubled screen.
#include "resources/art/Art.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(Art, BitmapsAndIconsHaveTheirSizes)
{
    EXPECT_EQ(QImage(pwart::BitmapPath(IDB_TOOLBAR)).size(), QSize(270, 30));
    EXPECT_EQ(QImage(pwart::IconPath(IDI_PROGRAM)).size(), QSize(32, 32));
    EXPECT_EQ(QImage(pwart::IconPath(IDI_DOCUMENT)).size(), QSize(32, 32));
    const QList<QSize> sizes = pwart::LoadIcon(IDI_DOCUMENT).availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(pwart::LoadIcon(7).isNull());
}

// The tile fills most of the screen behind a drawing: it must stay in the
// background, with nothing dark that could be taken for one of the dots.
TEST(Art, TheTileIsASoftYellowAndWhiteCheckerWithALightMonogram)
{
    const auto tile = pwart::PatternTile();
    ASSERT_EQ(tile->Width(), 8);
    ASSERT_EQ(tile->Height(), 8);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            colours.insert(tile->Pixel(x, y));
        }
    }
    EXPECT_EQ(colours.size(), 3u) << "white, yellow and the monogram's colour";
    EXPECT_TRUE(colours.count(0xFFFFFFFFU));
    for (const std::uint32_t c : colours) {
        const QColor colour = QColor::fromRgb(c);
        EXPECT_GE(colour.lightnessF(), 0.75) << std::hex << c;
        EXPECT_LE(colour.blue(), std::min(colour.red(), colour.green())) << "yellowish or white: " << std::hex << c;
    }
}

TEST(Art, PencilsPointWithTheirHotSpots)
{
    ASSERT_TRUE(pwart::LoadCursor(IDC_PENCIL) && pwart::LoadCursor(IDC_PENCIL_MIRRORED));
    const QCursor pencil = *pwart::LoadCursor(IDC_PENCIL);
    const QCursor mirrored = *pwart::LoadCursor(IDC_PENCIL_MIRRORED);
    EXPECT_EQ(pencil.hotSpot(), QPoint(4, 2));
    EXPECT_EQ(mirrored.hotSpot(), QPoint(14, 2));
    const QImage left = pencil.pixmap().toImage();
    const QImage right = mirrored.pixmap().toImage();
    ASSERT_EQ(left.size(), QSize(32, 32));
    // The tip is drawn at the hot spot, and the mirror image is one.
    EXPECT_GT(qAlpha(left.pixel(4, 2)), 0);
    EXPECT_GT(qAlpha(right.pixel(14, 2)), 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x <= 18; ++x) {
            ASSERT_EQ(left.pixel(x, y), right.pixel(18 - x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(pwart::LoadCursor(1), nullptr) << "other ids leave the arrow";
}

TEST(Art, OnADoubledScreenThePencilsAreDrawnAtTwiceTheDetailAndKeepTheirSize)
{
    for (unsigned id : {IDC_PENCIL, IDC_PENCIL_MIRRORED}) {
        SCOPED_TRACE(id);
        const auto plain = pwart::LoadCursor(id, 1);
        const auto doubled = pwart::LoadCursor(id, 2);
        ASSERT_TRUE(plain && doubled);
        const QPixmap large = doubled->pixmap();
        EXPECT_EQ(large.size(), QSize(64, 64)) << "device pixels";
        EXPECT_EQ(large.deviceIndependentSize(), QSizeF(32, 32)) << "the pencil's size on the screen";
        EXPECT_EQ(doubled->hotSpot(), plain->hotSpot());
        // The tip is at the hot spot in the doubled image too.
        const QPoint tip = plain->hotSpot() * 2;
        EXPECT_GT(qAlpha(large.toImage().pixel(tip)), 0);
    }
}

}  // namespace
