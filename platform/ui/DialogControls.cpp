/*
 * Reads and changes a dialog's controls through their ids. Each operation asks the box for the
 * widget and casts it to the Qt class it needs, so the widget itself holds the state and nothing
 * is kept here. Where the id has no control, or one of an unsuitable kind, a setter does nothing
 * and a getter returns a neutral value: unchecked, empty, 0, -1 or false.
 */
#include "platform/ui/DialogControls.h"

#include "platform/ui/DialogBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace tansy {
namespace {

template <typename Control>
Control* Find(const CDialogBox& box, int id)
{
    // qobject_cast gives null for a null widget as well as for one of another class, so callers
    // need a single test for both.
    return qobject_cast<Control*>(box.GetDlgItem(id));
}

}  // namespace

void CheckDlgButton(CDialogBox& box, int id, unsigned check)
{
    if (auto* button = Find<QAbstractButton>(box, id)) {
        button->setChecked(check == BST_CHECKED);
    }
}

unsigned IsDlgButtonChecked(const CDialogBox& box, int id)
{
    const auto* button = Find<QAbstractButton>(box, id);
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CheckRadioButton(CDialogBox& box, int idFirst, int idLast, int idCheck)
{
    // Both ends of the range are included. Ids without a button are passed over, and an idCheck
    // outside the range gets no check.
    for (int id = idFirst; id <= idLast; ++id) {
        CheckDlgButton(box, id, id == idCheck ? BST_CHECKED : BST_UNCHECKED);
    }
}

void SetDlgItemText(CDialogBox& box, int id, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    QWidget* control = box.GetDlgItem(id);
    // A combo box matches none of these casts and is left alone, though GetDlgItemText does read
    // its current item.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(value);
    }
}

std::string GetDlgItemText(const CDialogBox& box, int id)
{
    const QWidget* control = box.GetDlgItem(id);
    // Stays empty when no cast matches, so a missing control reads the same as a blank one.
    QString value;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        value = edit->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        value = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        value = label->text();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        value = combo->currentText();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        value = group->title();
    }
    return value.toStdString();
}

void LimitEditText(CDialogBox& box, int id, int maxChars)
{
    if (auto* edit = Find<QLineEdit>(box, id)) {
        // The limit is held by the edit's CEditRules validator, which QLineEdit hands out as
        // const; an edit with another validator or none is left as it is.
        if (auto* rules = dynamic_cast<CEditRules*>(const_cast<QValidator*>(edit->validator()))) {
            rules->SetMaxChars(maxChars);
        }
    }
}

void SetEditSelection(CDialogBox& box, int id, int start, int end)
{
    if (auto* edit = Find<QLineEdit>(box, id)) {
        const int length = static_cast<int>(edit->text().size());
        // The end is settled first so that clamp's upper bound is never below 0. With 5
        // characters, start 2 and end -1 give to 5 and from 2, selecting 3; start 9 and end 3 give
        // 3 and 3, selecting none.
        const int to = end < 0 ? length : std::min(end, length);
        const int from = std::clamp(start, 0, to);
        edit->setSelection(from, to - from);
    }
}

int AddComboString(CDialogBox& box, int id, const std::string& text)
{
    auto* combo = Find<QComboBox>(box, id);
    if (!combo) {
        return -1;
    }
    combo->addItem(QString::fromStdString(text));
    return combo->count() - 1;
}

int GetComboCount(const CDialogBox& box, int id)
{
    const auto* combo = Find<QComboBox>(box, id);
    return combo ? combo->count() : 0;
}

std::string GetComboString(const CDialogBox& box, int id, int index)
{
    const auto* combo = Find<QComboBox>(box, id);
    return combo ? combo->itemText(index).toStdString() : std::string();
}

int GetComboCurSel(const CDialogBox& box, int id)
{
    const auto* combo = Find<QComboBox>(box, id);
    return combo ? combo->currentIndex() : -1;
}

void SetComboCurSel(CDialogBox& box, int id, int index)
{
    if (auto* combo = Find<QComboBox>(box, id)) {
        // An index outside the list clears the selection.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
}

void EnableDlgItem(CDialogBox& box, int id, bool enable)
{
    if (QWidget* control = box.GetDlgItem(id)) {
        control->setEnabled(enable);
    }
}

bool IsDlgItemEnabled(const CDialogBox& box, int id)
{
    const QWidget* control = box.GetDlgItem(id);
    // Qt also reports a control as disabled while a parent widget is disabled, even after
    // EnableDlgItem turned it on.
    return control && control->isEnabled();
}

void SetDlgItemFocus(CDialogBox& box, int id)
{
    if (QWidget* control = box.GetDlgItem(id)) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace tansy
