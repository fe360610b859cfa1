#pragma once
// Dialog units: dialog templates give positions and sizes in units of the
// dialog font, a quarter of its average character width across and an
// eighth of its height down, so a dialog keeps its proportions in any font.

#include <QFont>
#include <QRect>

namespace tansy {

class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    int X(int units) const { return units * m_baseX / 4; }
    int Y(int units) const { return units * m_baseY / 8; }
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

private:
    int m_baseX = 4;
    int m_baseY = 8;
};

// The dialog font of a template: a point size and face, which fontconfig
// maps to a metric-compatible font when the face itself is absent.
QFont DialogFont(int pointSize, const char* face);

}  // namespace tansy
