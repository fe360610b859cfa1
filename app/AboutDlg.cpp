/*
 * Builds a fixed-size modal box in the constructor and shows it on demand. The font is set first
 * because the converter from dialog units to pixels is made from it, and the layout then goes
 * through that converter. Two helpers add the wrapped texts and dividing lines as children of the
 * dialog, so Qt deletes them with it. The OK button ends the modal loop, and DoModal turns the
 * outcome into a number.
 */
#include "app/AboutDlg.h"

#include "app/PipwikResources.h"
#include "platform/ui/DialogUnits.h"
#include "platform/framework/Resources.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>


using tansy::CDialogUnits;

namespace {

// The align argument carries only the horizontal part; top alignment is added here, so a text
// shorter than its box starts at the upper edge. The label is returned for restyling, as the
// constructor does with the name.
QLabel* AddText(QDialog& dialog, const CDialogUnits& du, const QString& text, QRect units, Qt::Alignment align)
{
    auto* label = new QLabel(text, &dialog);
    label->setGeometry(du.Rect(units.x(), units.y(), units.width(), units.height()));
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// A thin etched line across the box between its parts.
void AddRule(QDialog& dialog, const CDialogUnits& du, int y)
{
    auto* rule = new QFrame(&dialog);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // From 10, a width of 197 ends at 207, which leaves a margin of 10 on both sides of a box 217
    // wide.
    rule->setGeometry(du.Rect(10, y, 197, 2));
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : m_dialog(parent)
{
    m_dialog.setObjectName(QStringLiteral("dialog%1").arg(IDD_ABOUTBOX));
    m_dialog.setWindowTitle(QStringLiteral("About Pipwik"));
    m_dialog.setFont(tansy::DialogFont(8, "MS Sans Serif"));
    m_dialog.setModal(true);
    m_dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const CDialogUnits du(m_dialog.font());
    m_dialog.setFixedSize(du.X(217), du.Y(205));

    // The name stands out; the rest keeps the dialog's font.
    QLabel* name = AddText(m_dialog, du, QStringLiteral("Pipwik"), QRect(10, 7, 197, 14), Qt::AlignHCenter);
    // This is a copy, so enlarging it leaves the dialog's own font alone; a size of 8 points would
    // become 14.
    QFont large = m_dialog.font();
    large.setPointSizeF(large.pointSizeF() * 1.75);
    large.setBold(true);
    name->setFont(large);
    AddText(m_dialog, du, QStringLiteral("A connect-the-dots game by Tansy Software"), QRect(10, 24, 197, 8),
            Qt::AlignHCenter);
    AddText(m_dialog, du,
            QStringLiteral("Thanks to the children and grown-ups who played every drawing first"),
            QRect(10, 34, 197, 16), Qt::AlignHCenter);

    // The program's icon, sharp on a doubled screen too, at its 32 pixels.
    auto* icon = new QLabel(&m_dialog);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QPixmap::fromImage(tansy::LoadImageForScreen(tansy::ImageKind::icon, IDR_MAINFRAME)));
    // Only the position scales with the font; the size stays in pixels to match the picture.
    icon->setGeometry(du.X(14), du.Y(56), 32, 32);
    AddText(m_dialog, du, QStringLiteral("Version 1.0"), QRect(50, 62, 110, 8), Qt::AlignHCenter);
    auto* ok = new QPushButton(QStringLiteral("OK"), &m_dialog);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(du.Rect(166, 59, 40, 14));
    ok->setDefault(true);
    // accept() makes exec() return Accepted, which DoModal reports as 1.
    QObject::connect(ok, &QPushButton::clicked, &m_dialog, &QDialog::accept);
    AddRule(m_dialog, du, 82);

    AddText(m_dialog, du, QStringLiteral("The following artists have contributed their work to this product:  "),
            QRect(14, 88, 190, 16), Qt::AlignLeft);
    // The three lines share one label, which ends at 106 + 44 = 150, six units above the next
    // rule.
    AddText(m_dialog, du,
            QStringLiteral("Pictures, icons and buttons: Tansy Software\n"
                           "Voices: the espeak-ng speech synthesizer\n"
                           "Letters and digits: the Liberation fonts"),
            QRect(24, 106, 180, 44), Qt::AlignLeft);
    AddRule(m_dialog, du, 156);

    AddText(m_dialog, du, QStringLiteral("Copyright \u00A9 2026 Tansy Software. All rights reserved."),
            QRect(10, 164, 197, 16), Qt::AlignHCenter);
    AddText(m_dialog, du, QStringLiteral("For children from three years, alone or with a grown-up."),
            QRect(10, 182, 197, 16), Qt::AlignHCenter);
}

// Blocks until the box closes: 1 after OK, 2 when it is dismissed another way, such as with
// Escape.
int CAboutDlg::DoModal()
{
    return m_dialog.exec() == QDialog::Accepted ? 1 : 2;
}
