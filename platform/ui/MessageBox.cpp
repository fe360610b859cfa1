/*
 * Answers a message box request either through an installed handler or with a real Qt box. Both
 * calls that show a box meet in ShowMessageBox, which settles the caption and offers the request
 * to the handler first. Without one, ShowQtBox turns the style bits into icon, buttons, default
 * and modality, blocks in exec and maps the pressed button back to a DialogResult value. The
 * handler and the default caption are shared by the whole process.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/WindowWidget.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace tansy {
namespace {

MessageBoxHandler g_handler;
// Until the program names itself, a box without a caption says "Error",
// as the platform's does.
std::string g_defaultCaption = "Error";

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & 0xF0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// MB_DEFBUTTON2 and MB_DEFBUTTON3 name the second and third button; one
// that the box does not have leaves the first as the default.
std::size_t DefaultButtonIndex(unsigned style, std::size_t count)
{
    // MB_DEFBUTTON2 is 0x0100, which shifts down to index 1; in a box with OK alone that is out of
    // range and becomes 0.
    const std::size_t wanted = (style & 0x0F00) >> 8;
    return wanted < count ? wanted : 0;
}

int ShowQtBox(QWidget* owner, const MessageBoxRequest& request)
{
    QWidget* parent = owner ? owner->window() : QApplication::activeWindow();
    QMessageBox box(IconOf(request.style), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, parent);
    struct Button {
        QMessageBox::StandardButton qt;
        int result;
    };
    std::vector<Button> buttons;
    switch (request.style & 0x0F) {
    case MB_OKCANCEL:
        buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    // Other values, 0 included, give a lone OK, so the list is never empty and back() below is
    // valid.
    default:
        buttons = {{QMessageBox::Ok, IDOK}};
        break;
    }
    for (const Button& b : buttons) {
        box.addButton(b.qt);
    }
    // Qt looks the default up among the buttons already added, so this has to follow the loop.
    box.setDefaultButton(buttons[DefaultButtonIndex(request.style, buttons.size())].qt);
    // Escape answers Cancel where there is one, else the last button.
    box.setEscapeButton(box.button(buttons.back().qt));
    if ((request.style & (MB_SYSTEMMODAL | MB_TASKMODAL)) != 0) {
        // A system-modal box comes above every window, so it is not missed.
        box.setWindowModality(Qt::ApplicationModal);
        // Set before exec, as changing the window flags of a shown widget hides it.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    box.exec();
    const auto* clicked = box.clickedButton();
    for (const Button& b : buttons) {
        if (box.button(b.qt) == clicked) {
            return b.result;
        }
    }
    // Reached when the clicked button matches none in the list; a box of several buttons then
    // counts as cancelled.
    return buttons.size() > 1 ? IDCANCEL : IDOK;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    // After the swap the parameter holds the old handler, which a caller can pass back later to
    // restore it.
    std::swap(g_handler, handler);
    return handler;
}

void SetDefaultMessageBoxCaption(const std::string& caption)
{
    g_defaultCaption = caption;
}

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned style)
{
    const MessageBoxRequest request{text, caption.empty() ? g_defaultCaption : caption, style};
    if (g_handler) {
        return g_handler(request);
    }
    return ShowQtBox(owner, request);
}

int MessageBox(CWindow* owner, const std::string& text, const char* caption, unsigned style)
{
    // Only a null caption becomes "Error" here; an empty one goes on to get the default caption.
    return ShowMessageBox(WidgetOfWindow(owner), text, caption != nullptr ? caption : "Error", style);
}

}  // namespace tansy
