// The help as the build makes it: every page's links and pictures lead to
// files beside it, the pictures taken of the game's windows are real
// pictures, and each fits the help window without a sideways scroll.
#include "platform/core/Paths.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QString>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The help window is 420 pixels wide; a picture keeps a margin inside it.
constexpr int kWidestPicture = 400;

QString HelpFolder()
{
    return QString::fromStdString(tansy::ProgramDirectoryHost() + "/help/pipwik");
}

QString ReadPage(const QString& path)
{
    std::ifstream in(path.toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return QString::fromStdString(text.str());
}

TEST(HelpPages, EveryLinkAndPictureLeadsToAFileOfTheHelp)
{
    const QDir help(HelpFolder());
    const QStringList pages = help.entryList({"*.html"}, QDir::Files);
    ASSERT_GE(pages.size(), 5) << "the pages are copied into " << HelpFolder().toStdString() << " at build time";
    const QRegularExpression reference(R"re((href|src)\s*=\s*"([^"]*)")re");
    int pictures = 0;
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString text = ReadPage(help.filePath(page));
        for (auto match = reference.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(2).section('#', 0, 0);
            if (target.isEmpty()) {
                continue;  // a place on the same page
            }
            EXPECT_FALSE(target.contains(':')) << "the help works without a network: " << target.toStdString();
            EXPECT_TRUE(QFileInfo(help.filePath(target)).isFile()) << target.toStdString();
            pictures += target.endsWith(".png") ? 1 : 0;
        }
    }
    EXPECT_GE(pictures, 10) << "the pages show the game's windows";
}

// A picture shown wider than the help window, or one of a window that did
// not paint (a single colour), is a fault of the page or of the build.
TEST(HelpPages, ThePicturesArePaintedAndFitTheHelpWindow)
{
    const QDir help(HelpFolder());
    const QRegularExpression image(R"re(<img\s[^>]*src="([^"]+)"[^>]*>)re");
    const QRegularExpression width(R"re(width="(\d+)")re");
    for (const QString& page : help.entryList({"*.html"}, QDir::Files)) {
        const QString text = ReadPage(help.filePath(page));
        for (auto match = image.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            const QString name = found.captured(1);
            SCOPED_TRACE((page + ": " + name).toStdString());
            const QImage picture(help.filePath(name));
            ASSERT_FALSE(picture.isNull());
            const auto given = width.match(found.captured(0));
            const int shown = given.hasMatch() ? given.captured(1).toInt() : picture.width();
            EXPECT_LE(shown, kWidestPicture);
            EXPECT_LE(shown, picture.width()) << "shown larger than taken: blurred";
            const QImage small = picture.convertToFormat(QImage::Format_RGB32);
            bool varied = false;
            for (int y = 0; y < small.height() && !varied; ++y) {
                for (int x = 0; x < small.width() && !varied; ++x) {
                    varied = small.pixel(x, y) != small.pixel(0, 0);
                }
            }
            EXPECT_TRUE(varied) << "a picture of one colour";
        }
    }
}

}  // namespace
