#include "platform/ui/DialogUnits.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

namespace tansy {

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average width is measured over the 52 letters, rounded, as the
    // platform computes a dialog's base units.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = metrics.horizontalAdvance(letters);
    m_baseX = std::max(1, (width / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
}

QFont DialogFont(int pointSize, const char* face)
{
    QFont font(QString::fromLatin1(face), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace tansy
