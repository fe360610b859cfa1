// An icon reads its doubled image only when asked for more pixels than its
// plain image has, reads it once, and then shows it in every mode.
#include "platform/ui/DetailOnDemandIcon.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using namespace tansy;

// The size is in device pixels: 60 x 60 at ratio 2 covers the same 30 x 30 logical area as the
// plain image.
QImage Filled(QSize size, QColor colour, qreal ratio)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The loader captures this, so the object has to stay where it was built; a copy's icon would
// still count in the original. reads is declared before icon and so is already zero when the icon
// is made.
struct CountingIcon {
    int reads = 0;
    QIcon icon;

    explicit CountingIcon(bool hasDoubled = true)
        : icon(IconWithDetailOnDemand(QPixmap::fromImage(Filled(QSize(30, 30), Qt::red, 1)), [this, hasDoubled] {
              ++reads;
              // A null image tells the icon that there is no doubled version.
              return hasDoubled ? Filled(QSize(60, 60), Qt::blue, 2) : QImage();
          }))
    {
    }
};

// The plain image is red and the doubled one blue, so the centre pixel shows which of them was
// used.
QRgb Centre(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(DetailOnDemandIcon, PlainAsksNeverReadTheDoubledImage)
{
    CountingIcon counted;
    EXPECT_EQ(counted.icon.pixmap(QSize(30, 30)).size(), QSize(30, 30));
    EXPECT_EQ(counted.icon.pixmap(QSize(30, 30), 1.0, QIcon::Disabled).size(), QSize(30, 30));
    // 36 is 1.2 times 30, still too little to be worth the doubled image.
    EXPECT_EQ(counted.icon.pixmap(QSize(36, 36)).size(), QSize(30, 30)) << "a quarter more keeps the plain image";
    EXPECT_EQ(counted.icon.actualSize(QSize(30, 30)), QSize(30, 30));
    QImage screen(30, 30, QImage::Format_ARGB32);
    QPainter painter(&screen);
    counted.icon.paint(&painter, screen.rect());
    painter.end();
    EXPECT_EQ(screen.pixel(15, 15), QColor(Qt::red).rgb());
    EXPECT_EQ(counted.reads, 0);
}

TEST(DetailOnDemandIcon, EachKindOfDoubledAskReadsItOnceAndShowsIt)
{
    // The plus turns each lambda into a plain function pointer; without it the two would have
    // different types and could not share one list.
    const auto asks = {
        +[](const QIcon& icon) { return icon.pixmap(QSize(30, 30), 2.0); },
        +[](const QIcon& icon) {
            QImage screen(60, 60, QImage::Format_ARGB32);
            // At ratio 2 the 30 x 30 target rectangle spans 60 x 60 device pixels, so painting
            // asks for detail without naming a ratio.
            screen.setDevicePixelRatio(2);
            QPainter painter(&screen);
            icon.paint(&painter, QRect(0, 0, 30, 30));
            painter.end();
            return QPixmap::fromImage(screen);
        },
    };
    int kind = 0;
    for (const auto& ask : asks) {
        SCOPED_TRACE(kind++);
        // A fresh icon for each kind, so that each must trigger the read itself and not profit
        // from an earlier one.
        CountingIcon counted;
        EXPECT_EQ(Centre(ask(counted.icon)), QColor(Qt::blue).rgb());
        EXPECT_EQ(Centre(ask(counted.icon)), QColor(Qt::blue).rgb());
        EXPECT_EQ(counted.reads, 1);
        // Only the size is compared, since disabled mode may change the colours.
        EXPECT_EQ(counted.icon.pixmap(QSize(30, 30), 2.0, QIcon::Disabled).size(), QSize(60, 60));
        EXPECT_EQ(counted.icon.pixmap(QSize(30, 30)).size(), QSize(30, 30)) << "plain screens keep the plain image";
    }
}

TEST(DetailOnDemandIcon, WithoutADoubledImageThePlainOneServesAndIsNotAskedAgain)
{
    CountingIcon counted(false);
    EXPECT_EQ(Centre(counted.icon.pixmap(QSize(30, 30), 2.0)), QColor(Qt::red).rgb());
    EXPECT_EQ(Centre(counted.icon.pixmap(QSize(30, 30), 2.0)), QColor(Qt::red).rgb());
    // Two doubled asks but one read: the failure is remembered too.
    EXPECT_EQ(counted.reads, 1);
    // With neither a plain nor a doubled image the icon itself is null.
    EXPECT_TRUE(IconWithDetailOnDemand(QPixmap(), [] { return QImage(); }).isNull());
}

}  // namespace
