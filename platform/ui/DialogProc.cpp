/*
 * Runs a modal dialog by turning its events into calls of a plain procedure. DialogBoxParam builds
 * the box, records its owner, wires commands to the procedure, lets it initialise the controls and
 * then blocks in RunModal until a result comes back. The other functions act on the dialog that
 * the procedure is handed.
 */
#include "platform/ui/DialogProc.h"

#include "platform/ui/WindowWidget.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <map>

namespace tansy {
namespace {

// Holds an entry from before WM_INITDIALOG until RunModal returns, so the procedure can call
// GetDialogOwner throughout.
std::map<const CDialogBox*, HWND> g_owners;

template <typename Widget>
void ReplaceEach(QWidget* dialog, const std::function<std::optional<std::string>(const std::string&)>& replace,
                 QString (Widget::*get)() const, void (Widget::*set)(const QString&))
{
    for (Widget* widget : dialog->findChildren<Widget*>()) {
        // No answer leaves the widget's text untouched, while an empty string does replace it.
        if (const auto text = replace((widget->*get)().toStdString())) {
            (widget->*set)(QString::fromStdString(*text));
        }
    }
}

}  // namespace

int DialogBoxParam(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    CDialogBox dialog(dialogTemplate, owner ? WidgetOfWindow(owner) : nullptr);
    g_owners[&dialog] = owner;
    dialog.SetCommandHandler([&dialog, procedure](int id, unsigned code) {
        // The id goes in the low word and the code in the high one: id 1000 with EN_CHANGE gives
        // 0x030003E8.
        procedure(dialog, WM_COMMAND, MAKEWPARAM(id, static_cast<int>(code)), 0);
    });
    dialog.SetNotificationsHeld(true);
    if (procedure(dialog, WM_INITDIALOG, 0, initParam)) {
        dialog.FocusFirstTabStop();
    }
    dialog.SetNotificationsHeld(false);
    const int result = dialog.RunModal();
    g_owners.erase(&dialog);
    return result;
}

void EndDialog(CDialogBox& dialog, int result)
{
    dialog.EndDialog(result);
}

HWND GetDialogOwner(const CDialogBox& dialog)
{
    const auto it = g_owners.find(&dialog);
    return it == g_owners.end() ? nullptr : it->second;
}

RECT GetDialogRect(const CDialogBox& dialog)
{
    const QRect frame = dialog.Widget()->frameGeometry();
    // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
    // itself: left 10 and width 200 give 210, not 209.
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void MoveDialog(CDialogBox& dialog, int x, int y)
{
    dialog.Widget()->move(x, y);
}

void ReplaceDialogTexts(CDialogBox& dialog, const std::function<std::optional<std::string>(const std::string&)>& replace)
{
    QWidget* widget = dialog.Widget();
    if (const auto caption = replace(widget->windowTitle().toStdString())) {
        widget->setWindowTitle(QString::fromStdString(*caption));
    }
    ReplaceEach<QLabel>(widget, replace, &QLabel::text, &QLabel::setText);
    ReplaceEach<QAbstractButton>(widget, replace, &QAbstractButton::text, &QAbstractButton::setText);
    ReplaceEach<QGroupBox>(widget, replace, &QGroupBox::title, &QGroupBox::setTitle);
    ReplaceEach<QLineEdit>(widget, replace, &QLineEdit::text, &QLineEdit::setText);
}

}  // namespace tansy
