// The toolbar's buttons, the window's icon and the About box's icon are
// shown from the artwork drawn for the screen: on a doubled screen (the
// test runs again with QT_SCALE_FACTOR=2) from the images of twice the
// detail, not enlarged copies; on a plain screen from the plain images, as
// they always were.
#include "tests/app_gui/RealViewFixture.h"

#include "app/AboutDlg.h"
#include "platform/framework/Resources.h"
#include "platform/shell/FileTypeRegistration.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace tansy;
using namespace apptest;

namespace {

class ScreenArt : public CRealViewFixture {
protected:
    // 2 on a doubled screen, else 1: the detail the artwork is drawn at.
    static int Detail() { return qGuiApp->devicePixelRatio() > 1.25 ? 2 : 1; }

    // The artwork's file for this screen, as its maker wrote it.
    static QImage Drawn(const char* plainPath)
    {
        QString path = QString::fromLatin1(plainPath);
        if (Detail() == 2) {
            path.insert(path.size() - 4, QLatin1String("@2x"));
        }
        return QImage(path).convertToFormat(QImage::Format_ARGB32);
    }

    // Checks a pixmap shown at logical size against the artwork.
    static void ExpectDrawnFrom(const QPixmap& shown, QSize logical, const QImage& art)
    {
        EXPECT_EQ(shown.devicePixelRatio(), Detail());
        EXPECT_EQ(shown.size(), logical * Detail());
        EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32), art);
    }
};

TEST_F(ScreenArt, ToolbarButtonsAreDrawnFromTheStripOfTheScreen)
{
    const double ratio = qGuiApp->devicePixelRatio();
    if (const char* scale = std::getenv("QT_SCALE_FACTOR")) {
        ASSERT_EQ(ratio, std::atof(scale)) << "the screen this run is about";
    }
    const QImage strip = Drawn(":/pipwik/bitmap128.png");
    ASSERT_EQ(strip.size(), QSize(270, 30) * Detail());
    QToolBar* bar = m_frame->m_wndToolBar.GetSafeBar();
    ASSERT_EQ(bar->iconSize(), QSize(30, 30));
    int button = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        SCOPED_TRACE(button);
        const int side = 30 * Detail();
        ExpectDrawnFrom(action->icon().pixmap(bar->iconSize(), ratio), bar->iconSize(),
                        strip.copy(button * side, 0, side, side));
        ++button;
    }
    EXPECT_EQ(button, 9);
}

TEST_F(ScreenArt, TheWindowAndTheAboutBoxShowTheIconOfTheScreen)
{
    const double ratio = qGuiApp->devicePixelRatio();
    const QIcon icon = m_frame->GetMainWindow()->windowIcon();
    ExpectDrawnFrom(icon.pixmap(QSize(32, 32), ratio), QSize(32, 32), Drawn(":/pipwik/icon128.png"));
    ExpectDrawnFrom(icon.pixmap(QSize(16, 16), ratio), QSize(16, 16), Drawn(":/pipwik/icon128_16.png"));

    CAboutDlg about(m_frame->GetMainWindow());
    const auto* label = about.Dialog().findChild<QLabel*>("icon");
    ASSERT_NE(label, nullptr);
    ExpectDrawnFrom(label->pixmap(), QSize(32, 32), Drawn(":/pipwik/icon128.png"));
    EXPECT_EQ(label->size(), QSize(32, 32)) << "the icon keeps its place in the box";
}

// The desktop's icons are files of fixed sizes, whatever the screen: the
// plain art at 32 and 16 pixels, the doubled art as the 64-pixel size.
TEST_F(ScreenArt, TheDesktopsIconsAreTheArtOfEachSize)
{
    EXPECT_EQ(LoadImage(ImageKind::icon, IDR_MAINFRAME).size(), QSize(32, 32));
    EXPECT_EQ(LoadImage(ImageKind::smallIcon, IDR_MAINFRAME + 1).size(), QSize(16, 16));
    QCoreApplication::processEvents();  // the registration waits for the loop
    const std::string theme = DesktopDataHome() + "/icons/hicolor/";
    const auto written = [&theme](const char* file) {
        return QImage(QString::fromStdString(theme + file)).convertToFormat(QImage::Format_ARGB32);
    };
    const auto art = [](const char* path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); };
    EXPECT_EQ(written("32x32/apps/pipwik.png"), art(":/pipwik/icon128.png"));
    EXPECT_EQ(written("64x64/apps/pipwik.png"), art(":/pipwik/icon128@2x.png"));
    EXPECT_EQ(written("64x64/mimetypes/application-x-pipwik-document.png"), art(":/pipwik/icon129@2x.png"));
}

}  // namespace
