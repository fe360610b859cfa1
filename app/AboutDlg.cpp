#include "app/AboutDlg.h"

#include "app/PipwikResources.h"
#include "platform/ui/DialogUnits.h"
#include "platform/framework/Resources.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>


using tansy::CDialogUnits;

namespace {

QLabel* AddText(QDialog& dialog, const CDialogUnits& du, const QString& text, QRect units, Qt::Alignment align)
{
    auto* label = new QLabel(text, &dialog);
    label->setGeometry(du.Rect(units.x(), units.y(), units.width(), units.height()));
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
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

    AddText(m_dialog, du, QStringLiteral("Pipwik"), QRect(10, 8, 197, 10), Qt::AlignHCenter);
    AddText(m_dialog, du, QStringLiteral("Made with care by the Pipwik makers"), QRect(10, 22, 197, 8),
            Qt::AlignHCenter);
    AddText(m_dialog, du, QStringLiteral("With thanks to our young testers for their creative assistance"),
            QRect(10, 32, 197, 16), Qt::AlignHCenter);

    auto* icon = new QLabel(&m_dialog);
    icon->setPixmap(QPixmap::fromImage(tansy::LoadImage(tansy::ImageKind::icon, IDR_MAINFRAME)));
    icon->setGeometry(du.X(14), du.Y(54), 32, 32);
    AddText(m_dialog, du, QStringLiteral("Version 1.0"), QRect(50, 60, 110, 8), Qt::AlignHCenter);
    auto* ok = new QPushButton(QStringLiteral("OK"), &m_dialog);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(du.Rect(166, 56, 40, 14));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &m_dialog, &QDialog::accept);

    AddText(m_dialog, du, QStringLiteral("The following artists have contributed their work to this product:  "),
            QRect(14, 88, 190, 16), Qt::AlignLeft);
    AddText(m_dialog, du,
            QStringLiteral("Pictures, dots and toolbar art: the Pipwik drawing team\n"
                           "Voices: made with the espeak-ng speech synthesizer\n"
                           "Letters and digits: the Liberation fonts"),
            QRect(24, 106, 180, 48), Qt::AlignLeft);
    AddText(m_dialog, du, QStringLiteral("Copyright \u00A9 the Pipwik makers. All rights reserved."),
            QRect(10, 176, 197, 8), Qt::AlignHCenter);
    AddText(m_dialog, du, QStringLiteral("Pipwik is a game for young children to enjoy with a grown-up."),
            QRect(10, 188, 197, 8), Qt::AlignHCenter);
}

int CAboutDlg::DoModal()
{
    return m_dialog.exec() == QDialog::Accepted ? 1 : 2;
}
