/*
 * Finds the HTML page for a help request and shows it in a single text browser shared by the whole
 * program. ShowHelp resolves the page through HelpPageFor first, and only then has HelpWindow
 * create the browser or move it to the owner's window. Closing the browser deletes it, so the next
 * request builds a new one; the title is kept apart to outlive it.
 */
#include "platform/framework/Help.h"

#include "platform/framework/WinApp.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace tansy {
namespace {

// Becomes null by itself when the window is deleted, which is how HelpWindow knows to make a new
// one.
QPointer<QTextBrowser> g_window;
std::string g_windowTitle = "Help";

QTextBrowser* HelpWindow(QWidget* owner)
{
    if (!g_window) {
        g_window = new QTextBrowser();
        g_window->setAttribute(Qt::WA_DeleteOnClose);
        g_window->setAttribute(Qt::WA_ShowWithoutActivating);
        g_window->setWindowFlag(Qt::Tool);
        g_window->setWindowTitle(QString::fromStdString(g_windowTitle));
        g_window->setOpenExternalLinks(false);
        g_window->resize(420, 320);
        // Escape puts the help away, as it closes a dialog.
        auto* close = new QAction(g_window);
        close->setShortcut(QKeySequence(Qt::Key_Escape));
        QObject::connect(close, &QAction::triggered, g_window, &QWidget::close);
        g_window->addAction(close);
    }
    // The window stays with the game (above it) and sits in its lower
    // right corner, where it hides the least of a drawing.
    QWidget* top = owner->window();
    // Qt hides a window when its parent changes, so ShowHelp has to call show() afterwards. The
    // flags are passed again because setParent without them would turn it into an embedded child.
    if (g_window->parentWidget() != top) {
        g_window->setParent(top, g_window->windowFlags() | Qt::Tool);
    }
    QRect area = top->geometry();
    if (const QScreen* screen = top->screen()) {
        area = area.intersected(screen->availableGeometry());
        // If the visible part of the owner is smaller than the help window, the whole free screen
        // area is used instead.
        if (area.width() < g_window->width() || area.height() < g_window->height()) {
            area = screen->availableGeometry();
        }
    }
    // In an area from 0,0 of 1280 by 800, right() is 1279 and bottom() 799, so a 420 by 320 window
    // goes to 835,431. The max keeps it from passing the left or top edge.
    g_window->move(std::max(area.left(), area.right() - g_window->width() - 24),
                   std::max(area.top(), area.bottom() - g_window->height() - 48));
    return g_window;
}

}  // namespace

std::string HelpPageFor(const std::string& helpFile, unsigned command, unsigned long data)
{
    const QFileInfo file(QString::fromStdString(helpFile));
    const QDir pages(file.absolutePath() + "/help/" + file.completeBaseName().toLower());
    const QString contents = pages.filePath(QStringLiteral("index.html"));
    // The contents page decides whether help exists at all: without it even an existing topic page
    // is not used.
    if (!QFileInfo(contents).isFile()) {
        return {};
    }
    if (command == HELP_CONTEXT) {
        const QString topic = pages.filePath(QString::number(data, 16) + ".html");
        if (QFileInfo(topic).isFile()) {
            return topic.toStdString();
        }
    }
    return contents.toStdString();
}

void SetHelpWindowTitle(const std::string& title)
{
    g_windowTitle = title;
    if (g_window) {
        g_window->setWindowTitle(QString::fromStdString(title));
    }
}

bool ShowHelp(QWidget* owner, const std::string& helpFile, unsigned command, unsigned long data)
{
    if (command == HELP_QUIT) {
        CloseHelp();
        return true;
    }
    const std::string page = HelpPageFor(helpFile, command, data);
    if (page.empty()) {
        return false;
    }
    if (!owner) {
        return true;
    }
    QTextBrowser* window = HelpWindow(owner);
    window->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
    window->show();
    return true;
}

std::string CurrentHelpPage()
{
    // Deletion after a close is deferred, so the pointer can outlast the visible window for a
    // moment.
    if (!g_window || !g_window->isVisible()) {
        return {};
    }
    return g_window->source().toLocalFile().toStdString();
}

void CloseHelp()
{
    if (g_window) {
        g_window->close();
    }
}

}  // namespace tansy
