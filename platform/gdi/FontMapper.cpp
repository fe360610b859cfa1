#include "platform/gdi/FontMapper.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace tansy {
namespace {

QFont BaseFont(const LOGFONT& lf)
{
    QFont font(QString::fromLatin1(lf.lfFaceName.c_str()));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight == 0 ? 400 : lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic);
    font.setUnderline(lf.lfUnderline);
    font.setStrikeOut(lf.lfStrikeOut);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int CellHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// The em size whose cell is the wanted height. The first guess comes from
// the face's proportions; hinting rounds ascent and descent separately, so
// the guess is then moved by single pixels until the cell matches, or is the
// largest that does not exceed it.
int PixelSizeForCell(const LOGFONT& lf, int cell)
{
    static QHash<QString, int> cache;
    const QString key = QString::fromLatin1(lf.lfFaceName.c_str()) + QLatin1Char('/') + QString::number(lf.lfWeight) +
                        QLatin1Char('/') + QString::number(lf.lfItalic ? 1 : 0) + QLatin1Char('/') +
                        QString::number(cell);
    if (auto it = cache.constFind(key); it != cache.constEnd()) {
        return *it;
    }
    QFont font = BaseFont(lf);
    constexpr int kReference = 1000;
    font.setPixelSize(kReference);
    const QFontMetricsF reference(font);
    const double proportion = reference.ascent() + reference.descent();
    int size =
        std::max(1, static_cast<int>(std::lround(cell * kReference / (proportion > 0 ? proportion : kReference))));
    font.setPixelSize(size);
    while (size > 1 && CellHeight(font) > cell) {
        font.setPixelSize(--size);
    }
    while (size < cell * 4) {
        font.setPixelSize(size + 1);
        if (CellHeight(font) > cell) {
            break;
        }
        ++size;
    }
    cache.insert(key, size);
    return size;
}

}  // namespace

QFont MakeQFont(const LOGFONT& lf)
{
    QFont font = BaseFont(lf);
    if (lf.lfHeight > 0) {
        font.setPixelSize(PixelSizeForCell(lf, std::min(lf.lfHeight, kMaxFontPixels)));
    } else if (lf.lfHeight < 0) {
        font.setPixelSize(lf.lfHeight < -kMaxFontPixels ? kMaxFontPixels : -lf.lfHeight);
    } else {
        // Height 0 asks for the platform's default size.
        font.setPixelSize(PixelSizeForCell(lf, 16));
    }
    return font;
}

}  // namespace tansy
