#include "platform/framework/FontDialog.h"

#include "platform/framework/Wnd.h"
#include "platform/gdi/FontMapper.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDialog>
#include <QGroupBox>

#include <cmath>

namespace tansy {
namespace {

FontDialogHandler g_handler;

constexpr double kPixelsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

QFont InitialFont(const LOGFONT& lf)
{
    QFont font = MakeQFont(lf);
    // The dialog lists point sizes; the pixel size the font was made with
    // is shown as the nearest half point.
    if (font.pixelSize() > 0) {
        font.setPointSizeF(std::round(font.pixelSize() * kPointsPerInch / kPixelsPerInch * 2.0) / 2.0);
    }
    return font;
}

void HideEffects(QFontDialog& dialog)
{
    const QString effects = QCoreApplication::translate("QFontDialog", "Effects");
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        if (box->title() == effects) {
            box->hide();
        }
    }
}

bool RunQtDialog(LOGFONT& lf, unsigned flags, CWnd* parent)
{
    QWidget* owner = parent && parent->GetSafeHwnd() ? parent->GetSafeHwnd()->window() : QApplication::activeWindow();
    QFontDialog dialog(owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (flags & CF_INITTOLOGFONTSTRUCT) {
        dialog.setCurrentFont(InitialFont(lf));
    }
    // A face the desktop lacks ("Arial") is shown as the family that stands
    // in for it; unless another face is picked, the asked-for name is kept,
    // so that changing only the size does not rename the font.
    const QString shownFamily = dialog.currentFont().family();
    if (!(flags & CF_EFFECTS)) {
        HideEffects(dialog);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QFont chosen = dialog.selectedFont();
    if (!(flags & CF_INITTOLOGFONTSTRUCT) || chosen.family() != shownFamily) {
        lf.lfFaceName = chosen.family().toLatin1().toStdString();
    }
    lf.lfHeight = FontPointsToHeight(chosen.pointSizeF());
    lf.lfWidth = 0;
    lf.lfWeight = chosen.weight();
    lf.lfItalic = chosen.italic();
    if (flags & CF_EFFECTS) {
        lf.lfUnderline = chosen.underline();
        lf.lfStrikeOut = chosen.strikeOut();
    }
    return true;
}

}  // namespace

int FontPointsToHeight(double points)
{
    return -static_cast<int>(std::lround(points * kPixelsPerInch / kPointsPerInch));
}

CFontDialog::CFontDialog(const LOGFONT* initial, unsigned flags, CWnd* parent)
    : m_lf(initial ? *initial : LOGFONT{}), m_flags(flags), m_parent(parent)
{
}

int CFontDialog::DoModal()
{
    LOGFONT choice = m_lf;
    const bool confirmed = g_handler ? g_handler(choice, m_flags) : RunQtDialog(choice, m_flags, m_parent);
    if (!confirmed) {
        return IDCANCEL;
    }
    m_lf = choice;
    return IDOK;
}

FontDialogHandler SetFontDialogHandler(FontDialogHandler handler)
{
    std::swap(g_handler, handler);
    return handler;
}

}  // namespace tansy
