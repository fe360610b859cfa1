/*
 * Shows a message box and returns the platform's result code for the button chosen. ShowMessageBox
 * fills in the caption, then gives the request to the installed handler if there is one, and
 * otherwise to ShowQtBox, which translates the style bits into Qt's icon and buttons and the click
 * back into a code.
 */
#include "platform/framework/MessageBox.h"

#include "platform/framework/Wnd.h"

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
    // The icon and the button set have separate bits in the style, so MB_YESNO | MB_ICONQUESTION
    // yields the question icon here and Yes and No in ShowQtBox.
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

int ShowQtBox(QWidget* owner, const MessageBoxRequest& request)
{
    // An owner may be a control inside a window; the box belongs to its top-level window.
    QWidget* parent = owner ? owner->window() : QApplication::activeWindow();
    QMessageBox box(IconOf(request.style), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, parent);
    struct Button {
        QMessageBox::StandardButton qt;
        int result;
    };
    // Order matters: the first button is the default and the last one answers Escape, so Escape in
    // a Yes/No box means No.
    std::vector<Button> buttons;
    switch (request.style & 0x0F) {
    case MB_OKCANCEL:
        buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    default:
        buttons = {{QMessageBox::Ok, IDOK}};
        break;
    }
    for (const Button& b : buttons) {
        box.addButton(b.qt);
    }
    box.setDefaultButton(buttons.front().qt);
    // Escape answers Cancel where there is one, else the only button.
    box.setEscapeButton(box.button(buttons.back().qt));
    box.exec();
    const auto* clicked = box.clickedButton();
    for (const Button& b : buttons) {
        if (box.button(b.qt) == clicked) {
            return b.result;
        }
    }
    // When no button matches, a box with several buttons reports IDCANCEL and a box with one
    // reports IDOK.
    return buttons.size() > 1 ? IDCANCEL : IDOK;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    // After the swap the parameter holds the former handler, so the caller can put it back later.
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

}  // namespace tansy
