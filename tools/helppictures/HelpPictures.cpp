// Takes the pictures of the help pages from the game's real windows: it
// starts the game offscreen on a shipped drawing, plays part of it, turns
// on the create modes, opens Dot Properties, the Options sheet, the
// drawing selector and the About box, and writes what each window shows as a PNG file.
//
//   pw_help_pictures DRAWINGS_FOLDER DRAWING OUT_FOLDER
//
// Everything the game writes while it runs (its settings, the desktop's
// file type) goes into a temporary home, so the pictures come out the same
// at every build: default settings, no random drawing, no clock.
#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/PipwikApp.h"
#include "dialogs/Options.h"
#include "platform/core/CommandIds.h"
#include "platform/framework/Help.h"
#include "platform/framework/PropertySheet.h"
#include "platform/ui/DialogBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowWidget.h"
#include "resources/art/Art.h"
#include "selector/DrawingSelector.h"
#include "view/dotsView.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

using namespace tansy;

namespace {

// The window of the game as the pictures show it: not maximised, so that
// a help page can show it whole.
constexpr QSize kWindowSize(760, 500);

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

class CPictureTaker {
public:
    CPictureTaker(CPipwikApp& app, QString folder)
        : m_frame(static_cast<CMainFrame&>(*app.m_pMainWnd)), m_folder(std::move(folder))
    {
    }

    CdotsView& View() const { return *static_cast<CdotsView*>(m_frame.GetActiveView()); }
    CdotsDoc& Doc() const { return *View().GetDocument(); }
    QMainWindow& Window() const { return *m_frame.GetMainWindow(); }

    void Command(unsigned id)
    {
        m_frame.RouteCommand(id);
        Settle();
    }

    // Where dot index shows in the view's client area.
    QPoint DotInView(int index) const
    {
        const CDot* dot = Doc().GetDot(index);
        const POINT d = View().PictureToDrawing(dot->m_pos);
        const RECT r = View().DrawingToWindow(RECT{d.x, d.y, d.x + 1, d.y + 1});
        return {r.left, r.top};
    }

    void ClickDot(int index)
    {
        const QPoint p = DotInView(index);
        View().OnLButtonDown(0, POINT{p.x(), p.y()});
        View().OnLButtonUp(0, POINT{p.x(), p.y()});
        Settle();
    }

    // The window as it shows now, every part painted.
    QPixmap Grab(QWidget& widget) const
    {
        View().UpdateWindow();
        Settle();
        return widget.grab();
    }

    // The pencil, as the mouse pointer shows it, drawn on picture with its
    // tip at the point at; detail 2 draws it twice as large, from the
    // pencil of doubled screens, for pictures of a drawing zoomed to 200%.
    static void DrawPencil(QPixmap& picture, QPoint at, int detail = 1)
    {
        const auto pencil = pwart::LoadCursor(IDC_PENCIL, detail);
        QImage image = pencil->pixmap().toImage();
        image.setDevicePixelRatio(1);
        QPainter p(&picture);
        p.drawImage(at - pencil->hotSpot() * detail, image);
    }

    QPoint ViewOrigin() const { return View().GetSafeHwnd()->mapTo(&Window(), QPoint(0, 0)); }

    bool Save(const QPixmap& picture, const char* name)
    {
        QString path = m_folder;
        path.append(QLatin1Char('/')).append(QLatin1String(name));
        if (!picture.save(path, "PNG")) {
            std::fprintf(stderr, "pw_help_pictures: cannot write %s\n", qPrintable(path));
            m_failed = true;
            return false;
        }
        return true;
    }

    bool Failed() const { return m_failed; }

private:
    CMainFrame& m_frame;
    QString m_folder;
    bool m_failed = false;
};

// The game as the child sees it: the drawing waiting, half joined with the
// pencil on its way to the next dot, and the pictures of the first steps,
// a dot, the pencil on it, a line between 1 and 2 and the finished picture.
void TakePlayPictures(CPictureTaker& take)
{
    take.Save(take.Grab(take.Window()), "window-start.png");
    for (int i = 0; i < 4; ++i) {
        take.ClickDot(i);
    }
    QPixmap playing = take.Grab(take.Window());
    CPictureTaker::DrawPencil(playing, take.ViewOrigin() + take.DotInView(4) + QPoint(18, 10));
    take.Save(playing, "window-playing.png");

    // The first steps close up: the drawing at 200%, in a window large
    // enough to show all of it.
    take.Command(ID_EDIT_CLEAR);
    take.Window().resize(2600, 1500);
    take.Command(ID_VIEW_ACTUALSIZE);
    take.Command(ID_VIEW_ZOOMIN);
    const QPoint one = take.DotInView(0);
    const QPoint two = take.DotInView(1);
    const QRect dotArea(one - QPoint(80, 70), QSize(160, 150));
    QWidget& view = *take.View().GetSafeHwnd();
    take.Save(take.Grab(view).copy(dotArea), "child-dot.png");
    QPixmap pencil = take.Grab(view).copy(dotArea);
    CPictureTaker::DrawPencil(pencil, one - dotArea.topLeft(), 2);
    take.Save(pencil, "child-click.png");
    take.ClickDot(0);
    take.ClickDot(1);
    const QRect lineArea(QPoint(one.x() - 80, two.y() - 70), QPoint(one.x() + 80, one.y() + 60));
    QPixmap line = take.Grab(view).copy(lineArea);
    CPictureTaker::DrawPencil(line, two - lineArea.topLeft(), 2);
    take.Save(line, "child-line.png");
    for (int i = 2; i < take.Doc().GetDotCount(); ++i) {
        take.ClickDot(i);
    }
    // The finished picture alone, without the background around it.
    take.Window().resize(kWindowSize);
    take.Command(ID_VIEW_FITINWINDOW);
    const SIZE extent = take.View().DrawingExtent();
    take.Save(take.Grab(view).copy(0, 0, extent.cx, extent.cy), "child-done.png");
    take.Save(pwart::LoadCursor(IDC_PENCIL, 2)->pixmap(), "pencil.png");
}

// Making a drawing: the dots laid out over the picture, a line curved with
// its handles showing, and the Dot Properties dialog of a dot.
void TakeCreatePictures(CPictureTaker& take)
{
    take.Command(ID_EDIT_CLEAR);
    take.Command(ID_CREATEMODE_DOTLAYOUT);
    take.Save(take.Grab(take.Window()), "window-layout.png");

    const auto old = SetDialogShownHook([&take](CDialogBox& box) {
        Settle();
        take.Save(box.Widget()->grab(), "dot-properties.png");
        box.EndDialog(IDCANCEL);
    });
    take.View().m_currentDot = 2;
    take.View().EditDotProperties(take.Doc().GetDot(2));
    SetDialogShownHook(old);
    Settle();

    take.Command(ID_CREATEMODE_CONNECTINGLINES);
    take.ClickDot(1);
    take.Save(take.Grab(take.Window()), "window-lines.png");
    take.Command(ID_CREATEMODE_CONNECTINGLINES);
}

// The Options sheet, each of its three pages in front.
void TakeOptionsPictures(CPictureTaker& take)
{
    const auto old = SetPropertySheetShownHook([&take](CPropertySheet& sheet) {
        const char* names[] = {"options-global.png", "options-document.png", "options-sound.png"};
        for (int page = 0; page < 3; ++page) {
            sheet.SetActivePage(page);
            // No blinking text cursor in the pictures: they come out the
            // same at every build.
            if (QWidget* focus = QApplication::focusWidget()) {
                focus->clearFocus();
            }
            Settle();
            take.Save(sheet.GetSafeHwnd()->grab(), names[page]);
        }
        sheet.PressButton(IDCANCEL);
    });
    take.Command(ID_EDIT_OPTIONS);
    SetPropertySheetShownHook(old);
}

void TakeSelectorPicture(CPictureTaker& take)
{
    take.Command(ID_SELECT_DRAWING);
    const HWND selector = SelectorWindow();
    if (!selector) {
        std::fprintf(stderr, "pw_help_pictures: the drawing selector did not open\n");
        return;
    }
    UpdateWindow(selector);
    Settle();
    take.Save(WidgetOfWindow(selector)->grab(), "selector.png");
    SendMessage(selector, WM_CLOSE, 0, 0);
    Settle();
}

void TakeAboutPicture(CPictureTaker& take)
{
    CAboutDlg about(&take.Window());
    about.Dialog().show();
    Settle();
    take.Save(about.Dialog().grab(), "about.png");
    about.Dialog().close();
    Settle();
}

// Every setting and registration of this run stays in a folder of its own.
void UseTemporaryHome(const QString& home)
{
    for (const char* name : {"HOME", "TANSY_PREFIX", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                             "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        QString dir = home;
        dir.append(QLatin1Char('/')).append(QLatin1String(name));
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, dir.toLocal8Bit());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pw_help_pictures DRAWINGS_FOLDER DRAWING OUT_FOLDER\n");
        return 2;
    }
    const QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "pw_help_pictures: no temporary folder\n");
        return 1;
    }
    UseTemporaryHome(home.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const QString drawings = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString drawing = QDir(drawings).absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    const QString out = QDir(QString::fromLocal8Bit(argv[3])).absolutePath();
    if (!QDir().mkpath(out) || !QDir::setCurrent(drawings)) {
        std::fprintf(stderr, "pw_help_pictures: cannot use %s or %s\n", argv[1], argv[3]);
        return 1;
    }
    // Nobody is there to answer a message box: it is said, and it fails the run.
    bool told = false;
    SetMessageBoxHandler([&told](const MessageBoxRequest& box) {
        std::fprintf(stderr, "pw_help_pictures: the game says: %s\n", box.text.c_str());
        told = true;
        return IDCANCEL;
    });

    auto app = std::make_unique<CPipwikApp>([] { return std::make_unique<CdotsView>(); });
    app->m_refreshShellCaches = false;
    app->SetArguments({drawing.toStdString()});
    if (!app->InitInstance()) {
        std::fprintf(stderr, "pw_help_pictures: the game did not start on %s\n", argv[2]);
        return 1;
    }
    CPictureTaker take(*app, out);
    take.Window().showNormal();
    take.Window().resize(kWindowSize);
    take.Command(ID_VIEW_FITINWINDOW);

    TakePlayPictures(take);
    TakeCreatePictures(take);
    TakeOptionsPictures(take);
    TakeSelectorPicture(take);
    TakeAboutPicture(take);
    const bool failed = take.Failed() || told;
    CloseHelp();
    app.reset();
    return failed ? 1 : 0;
}
