#include "platform/ui/DialogBox.h"

#include "platform/ui/DialogUnits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace tansy {
namespace {

DialogShownHook g_shownHook;

// A template's texts mark a mnemonic with "&" and a plain ampersand with
// "&&"; buttons understand that themselves, labels are shown without it.
QString WithoutMnemonic(const std::string& text)
{
    QString plain;
    const QString source = QString::fromStdString(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == u'&' && i + 1 < source.size()) {
            ++i;
        }
        plain += source[i];
    }
    return plain;
}

Qt::Alignment StaticAlignment(unsigned style)
{
    if (style & SS_CENTER) {
        return Qt::AlignHCenter | Qt::AlignTop;
    }
    if (style & SS_RIGHT) {
        return Qt::AlignRight | Qt::AlignTop;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

CEditRules::CEditRules(bool digitsOnly, QObject* parent) : QValidator(parent), m_digitsOnly(digitsOnly)
{
}

QValidator::State CEditRules::validate(QString& input, int& /*pos*/) const
{
    if (m_maxChars >= 0 && input.size() > m_maxChars) {
        return Invalid;
    }
    if (m_digitsOnly && std::any_of(input.begin(), input.end(), [](QChar c) { return !c.isDigit(); })) {
        return Invalid;
    }
    return Acceptable;
}

// The dialog window: closing it in any way the window system offers is a
// Cancel command for the owner to act on, never a close behind its back.
class CDialogWindow final : public QDialog {
public:
    CDialogWindow(CDialogBox* box, QWidget* parent) : QDialog(parent), m_box(box) {}

    void reject() override { RequestCancel(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (isVisible()) {
            RequestCancel();
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Without a default button, Enter still means OK.
        if (enter && !HasDefaultButton()) {
            m_box->SendCommand(kIdOk, BN_CLICKED);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    // Escape and the close box are the Cancel button's: while a dialog has
    // disabled it, they do nothing either.
    void RequestCancel()
    {
        const QWidget* cancel = m_box->GetDlgItem(kIdCancel);
        if (!cancel || cancel->isEnabled()) {
            m_box->SendCommand(kIdCancel, BN_CLICKED);
        }
    }

    bool HasDefaultButton() const
    {
        const auto buttons = findChildren<QPushButton*>();
        return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDefault(); });
    }

    CDialogBox* m_box;
};

CDialogBox::CDialogBox(const DialogTemplate& dialogTemplate, QWidget* parent) : m_template(dialogTemplate)
{
    if (m_template.style & WS_CHILD) {
        m_widget = new QWidget(parent);
    } else {
        m_dialog = new CDialogWindow(this, parent ? parent->window() : nullptr);
        m_dialog->setWindowTitle(QString::fromStdString(m_template.caption));
        m_dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowCloseButtonHint);
        m_widget = m_dialog.data();
    }
    m_widget->setObjectName(QStringLiteral("dialog%1").arg(m_template.id));
    m_widget->setFont(DialogFont(m_template.pointSize, m_template.face.c_str()));
    const CDialogUnits du(m_widget->font());
    m_widget->setFixedSize(du.X(m_template.cx), du.Y(m_template.cy));
    BuildControls(m_widget);
    m_widget->hide();
}

CDialogBox::~CDialogBox()
{
    // The widget may already be gone with its Qt parent (a page inside a
    // sheet that closed first).
    m_onCommand = {};
    delete m_widget.data();
}

QWidget* CDialogBox::GetDlgItem(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

int CDialogBox::GetFocusId() const
{
    const QWidget* focus = m_widget->focusWidget();
    for (const auto& [id, control] : m_controls) {
        if (control == focus) {
            return id;
        }
    }
    return 0;
}

void CDialogBox::FocusFirstTabStop()
{
    for (const DialogItem& item : m_template.items) {
        QWidget* control = GetDlgItem(item.id);
        if ((item.style & WS_TABSTOP) && control && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CDialogBox::SendCommand(int id, unsigned code)
{
    if (!m_held && m_onCommand) {
        m_onCommand(id, code);
    }
}

int CDialogBox::RunModal()
{
    if (!m_dialog) {
        return -1;
    }
    m_runningModal = true;
    m_dialog->setModal(true);
    if (g_shownHook) {
        // Runs inside the modal loop, once the dialog is showing.
        QTimer::singleShot(0, m_dialog, [this] {
            if (g_shownHook) {
                g_shownHook(*this);
            }
        });
    }
    const int result = m_dialog->exec();
    m_runningModal = false;
    return result;
}

void CDialogBox::ShowModeless()
{
    m_widget->show();
}

void CDialogBox::EndDialog(int result)
{
    if (m_dialog && m_runningModal) {
        m_dialog->done(result);
    } else {
        m_widget->hide();
    }
}

namespace {

// The templates were laid out for a narrower face than the desktop's. A text
// in a box of one line that does not fit is drawn a little narrower rather
// than cut off at the end of its first line.
void FitOneLine(QLabel& label, const QRect& place)
{
    QFont font = label.font();
    if (QFontMetrics(font).height() * 2 <= place.height()) {
        return;
    }
    const QString text = label.text();
    for (int stretch = 95; stretch >= 70 && QFontMetrics(font).horizontalAdvance(text) > place.width();
         stretch -= 5) {
        font.setStretch(stretch);
    }
    label.setFont(font);
}

}  // namespace

void CDialogBox::BuildControls(QWidget* parent)
{
    const CDialogUnits du(parent->font());
    QButtonGroup* radios = nullptr;
    for (const DialogItem& item : m_template.items) {
        QWidget* control = MakeControl(item, parent);
        if (item.kind == DialogItemKind::radioButton) {
            if (!radios || (item.style & WS_GROUP)) {
                radios = new QButtonGroup(parent);
            }
            radios->addButton(static_cast<QRadioButton*>(control));
        }
        QRect place = du.Rect(item.x, item.y, item.cx, item.cy);
        // A drop-down list's height in a template includes its open list;
        // closed, it is as tall as its font needs.
        if (item.kind == DialogItemKind::dropDownList) {
            place.setHeight(control->sizeHint().height());
        }
        // An icon is as large as its picture, whatever the template says.
        if (item.kind == DialogItemKind::icon) {
            place.setSize({32, 32});
        }
        control->setGeometry(place);
        if (item.kind == DialogItemKind::staticText) {
            FitOneLine(*static_cast<QLabel*>(control), place);
        }
        control->setEnabled((item.style & WS_DISABLED) == 0);
        if (item.id != IDC_STATIC) {
            control->setObjectName(QStringLiteral("IDC_%1").arg(item.id));
            m_controls[item.id] = control;
        }
        ConnectControl(item, control);
    }
}

QWidget* CDialogBox::MakeControl(const DialogItem& item, QWidget* parent)
{
    const QString text = QString::fromStdString(item.text);
    switch (item.kind) {
    case DialogItemKind::staticText: {
        auto* label = new QLabel(WithoutMnemonic(item.text), parent);
        label->setAlignment(StaticAlignment(item.style));
        label->setWordWrap(true);
        return label;
    }
    case DialogItemKind::groupBox:
        return new QGroupBox(WithoutMnemonic(item.text), parent);
    case DialogItemKind::pushButton:
    case DialogItemKind::defPushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(item.kind == DialogItemKind::defPushButton);
        button->setAutoDefault(false);
        return button;
    }
    case DialogItemKind::checkBox:
        return new QCheckBox(text, parent);
    case DialogItemKind::radioButton: {
        auto* radio = new QRadioButton(text, parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case DialogItemKind::edit: {
        auto* edit = new QLineEdit(parent);
        edit->setValidator(new CEditRules((item.style & ES_NUMBER) != 0, edit));
        return edit;
    }
    case DialogItemKind::dropDownList: {
        auto* combo = new QComboBox(parent);
        for (const std::string& entry : item.initStrings) {
            combo->addItem(QString::fromStdString(entry));
        }
        return combo;
    }
    case DialogItemKind::icon: {
        auto* picture = new QLabel(parent);
        picture->setPixmap(QIcon(text).pixmap(32, 32));
        return picture;
    }
    }
    return new QWidget(parent);
}

void CDialogBox::ConnectControl(const DialogItem& item, QWidget* control)
{
    const int id = item.id;
    switch (item.kind) {
    case DialogItemKind::pushButton:
    case DialogItemKind::defPushButton:
    case DialogItemKind::checkBox:
    case DialogItemKind::radioButton:
        QObject::connect(static_cast<QAbstractButton*>(control), &QAbstractButton::clicked, control,
                         [this, id] { SendCommand(id, BN_CLICKED); });
        break;
    case DialogItemKind::dropDownList:
        // Only the user's choice is a selection change; setting one is not.
        QObject::connect(static_cast<QComboBox*>(control), &QComboBox::activated, control,
                         [this, id] { SendCommand(id, CBN_SELCHANGE); });
        break;
    case DialogItemKind::edit: {
        auto* edit = static_cast<QLineEdit*>(control);
        if (item.style & ES_UPPERCASE) {
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
                const int cursor = edit->cursorPosition();
                edit->setText(typed.toUpper());
                edit->setCursorPosition(cursor);
            });
        }
        // Any change of the text, typed or set, as an edit reports it.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this, id] { SendCommand(id, EN_CHANGE); });
        break;
    }
    case DialogItemKind::staticText:
    case DialogItemKind::groupBox:
    case DialogItemKind::icon:
        break;
    }
}

DialogShownHook SetDialogShownHook(DialogShownHook hook)
{
    std::swap(g_shownHook, hook);
    return hook;
}

}  // namespace tansy
