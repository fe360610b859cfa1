// Art and the style's tool-bar arrows read as the kind their names say: a
// window with a menu bar and a tool bar loads no image plug-in, the arrows
// look as the base style's, and a file whose name lies is still read.
#include "platform/ui/NamedFormatIcons.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tansy;

bool ImagePluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("/imageformats/") != std::string::npos) {
            return true;
        }
    }
    return false;
}

QImage IconImage(QStyle& style, QStyle::StandardPixmap which, QSize size)
{
    return style.standardIcon(which).pixmap(size).toImage();
}

// One test, because the second half makes the toolkit guess, and a guess
// loads every plug-in for the rest of the process.
TEST(NamedFormatIconsTest, AWindowLoadsNoImagePluginAndTheArrowsAreTheBaseStyles)
{
    ASSERT_FALSE(ImagePluginLoaded()) << "a plug-in was loaded before the test";
    const QString baseName = QApplication::style()->name();
    UseNamedFormatStyleIcons();
    {
        QMainWindow window;
        window.menuBar()->addMenu("&File");
        window.addToolBar("Tools")->addAction("Act");
        window.show();
        QApplication::processEvents();
        EXPECT_FALSE(ReadImageOfNamedFormat(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png").isNull());
        EXPECT_FALSE(ImagePluginLoaded());
    }
    const std::unique_ptr<QStyle> base(QStyleFactory::create(baseName));
    ASSERT_NE(base, nullptr);
    for (const auto& [which, size] : {std::pair{QStyle::SP_ToolBarHorizontalExtensionButton, QSize(16, 10)},
                                      std::pair{QStyle::SP_ToolBarHorizontalExtensionButton, QSize(32, 20)},
                                      std::pair{QStyle::SP_ToolBarVerticalExtensionButton, QSize(10, 16)}}) {
        const QImage ours = IconImage(*QApplication::style(), which, size);
        EXPECT_FALSE(ours.isNull());
        EXPECT_EQ(ours, IconImage(*base, which, size)) << which << " at " << size.width();
    }
}

TEST(NamedFormatIconsTest, AFileWhoseNameSaysNoKindOrTheWrongOneIsStillRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (const char* name : {"right.png", "wrong.bmp", "nokind"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(picture.save(path, "PNG"));
        EXPECT_EQ(ReadImageOfNamedFormat(path).convertToFormat(QImage::Format_RGB32), picture) << name;
    }
    EXPECT_TRUE(ReadImageOfNamedFormat(dir.filePath("missing.png")).isNull());
}

TEST(NamedFormatIconsTest, ArtReadEarlyIsHandedOutAndOtherArtIsReadWhenAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    const QString early = dir.filePath("early.png");
    const QString late = dir.filePath("late.png");
    ASSERT_TRUE(picture.save(early, "PNG"));
    ASSERT_TRUE(picture.save(late, "PNG"));
    ReadArtEarly({early, dir.filePath("missing.png")}).join();

    // The early image itself, shared, each time it is asked for.
    const QImage first = ReadImageOfNamedFormat(early);
    EXPECT_EQ(first.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(ReadImageOfNamedFormat(early).cacheKey(), first.cacheKey());
    // Art not read early is read at each ask; a file that could not be read
    // early is asked for again.
    EXPECT_EQ(ReadImageOfNamedFormat(late).convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_NE(ReadImageOfNamedFormat(late).cacheKey(), ReadImageOfNamedFormat(late).cacheKey());
    ASSERT_TRUE(picture.save(dir.filePath("missing.png"), "PNG"));
    EXPECT_FALSE(ReadImageOfNamedFormat(dir.filePath("missing.png")).isNull());
}

TEST(NamedFormatIconsTest, ArtAskedForWhileStillToBeReadEarlyIsWaitedForNotReadTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    std::vector<QString> paths;
    for (int i = 0; i < 24; ++i) {
        paths.push_back(dir.filePath(QStringLiteral("art%1.png").arg(i)));
        ASSERT_TRUE(picture.save(paths.back(), "PNG"));
    }
    std::jthread early = ReadArtEarly(paths);
    // Asked for long before the thread gets to the last one; once the thread
    // is done, the image it read is the one handed out.
    const QImage last = ReadImageOfNamedFormat(paths.back());
    early.join();
    EXPECT_EQ(last.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(last.cacheKey(), ReadImageOfNamedFormat(paths.back()).cacheKey());
}

}  // namespace
