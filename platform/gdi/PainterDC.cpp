// The device context's set-up, its selected objects and attributes, text,
// and the mapping from logical units to device pixels.
#include "platform/gdi/PainterDC.h"

#include "platform/core/MulDiv.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/GdiConvert.h"

#include <QHash>
#include <QStaticText>

#include <algorithm>

namespace tansy {

namespace {

// Device pixels this far out lie on no image; mapped points are kept within
// it so that the arithmetic on them cannot overflow, whatever coordinates a
// drawing file holds.
constexpr std::int64_t kFarOff = std::int64_t{1} << 28;

std::int32_t Limit(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp(v, -kFarOff, kFarOff));
}

}  // namespace

CPainterDC::CPainterDC(QImage& image, const QRegion* clip)
{
    if (clip != nullptr) {
        m_clip = *clip;
    }
    Attach(&image);
}

CPainterDC::CPainterDC(QPaintDevice& device)
{
    Begin(device);
}

CPainterDC::CPainterDC() = default;

CPainterDC::~CPainterDC()
{
    Detach();
}

void CPainterDC::Attach(QImage* image)
{
    Detach();
    if (image == nullptr || image->isNull()) {
        return;
    }
    m_image = image;
    Begin(*image);
    if (!m_painter.isActive()) {
        m_image = nullptr;
    }
}

void CPainterDC::Detach()
{
    m_smooth.reset();
    if (m_painter.isActive()) {
        m_painter.end();
    }
    m_image = nullptr;
}

void CPainterDC::Begin(QPaintDevice& device)
{
    if (!m_painter.begin(&device)) {
        return;
    }
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (m_clip) {
        // Set while the transform is still the identity: the clip is in device pixels.
        m_painter.setClipRegion(*m_clip);
    }
    UpdateTransform();
    SelectObject(m_font);
}

CPen CPainterDC::SelectObject(const CPen& pen)
{
    return std::exchange(m_pen, pen);
}

CBrush CPainterDC::SelectObject(const CBrush& brush)
{
    return std::exchange(m_brush, brush);
}

CFont CPainterDC::SelectObject(const CFont& font)
{
    CFont previous = std::exchange(m_font, font);
    m_qfont = MakeQFont(m_font.m_logFont);
    m_metrics.reset();
    m_cellHeight = 0;
    m_fontKey = m_qfont.key();
    return previous;
}

COLORREF CPainterDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_textColor, color);
}

COLORREF CPainterDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_bkColor, color);
}

int CPainterDC::SetBkMode(int mode)
{
    return std::exchange(m_bkMode, mode);
}

unsigned CPainterDC::SetTextAlign(unsigned align)
{
    return std::exchange(m_textAlign, align);
}

int CPainterDC::SetROP2(int mode)
{
    return std::exchange(m_rop2, mode);
}

int CPainterDC::SetPolyFillMode(int mode)
{
    return std::exchange(m_polyFillMode, mode);
}

int CPainterDC::SetStretchBltMode(int mode)
{
    return std::exchange(m_stretchMode, mode);
}

POINT CPainterDC::SetBrushOrg(int x, int y)
{
    return std::exchange(m_brushOrg, POINT{x, y});
}

void CPainterDC::PrepareTextMetrics()
{
    if (!m_metrics) {
        if (m_painter.isActive()) {
            m_metrics.emplace(m_qfont, m_painter.device());
        } else {
            m_metrics.emplace(m_qfont);
        }
        const int faceCell = m_metrics->ascent() + m_metrics->descent();
        const int asked = m_font.m_logFont.lfHeight;
        m_cellHeight = asked > 0 ? std::min(std::max(asked, faceCell), kMaxFontPixels) : faceCell;
    }
}

// Labels repeat ("1" to "20" in every chain), so their laid-out glyphs and
// widths are kept between paints, by font and text.
struct CPainterDC::CTextRun {
    QStaticText glyphs;
    int width = 0;
};

CPainterDC::CTextRun CPainterDC::Text(std::string_view text)
{
    static QHash<QString, CTextRun> cache;
    // Text is 8-bit, as the platform's ANSI calls took it.
    const QString string = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const QString key = m_fontKey + QChar(0x1F) + string;
    if (auto it = cache.constFind(key); it != cache.constEnd()) {
        return *it;
    }
    if (cache.size() > 4096) {
        cache.clear();
    }
    PrepareTextMetrics();
    CTextRun run;
    run.glyphs.setText(string);
    run.glyphs.setTextFormat(Qt::PlainText);
    run.glyphs.prepare(QTransform(), m_qfont);
    run.width = m_metrics->horizontalAdvance(string);
    cache.insert(key, run);
    return run;
}

SIZE CPainterDC::GetTextExtent(std::string_view text)
{
    PrepareTextMetrics();
    return SIZE{Text(text).width, m_cellHeight};
}

void CPainterDC::Touch(int left, int top, int right, int bottom, int margin)
{
    const POINT a = LPtoDP(POINT{std::min(left, right), std::min(top, bottom)});
    const POINT b = LPtoDP(POINT{std::max(left, right), std::max(top, bottom)});
    m_touched |= QRect(QPoint(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin),
                       QPoint(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin));
}

bool CPainterDC::TextOut(int x, int y, std::string_view text)
{
    if (!m_painter.isActive()) {
        return false;
    }
    PrepareTextMetrics();
    const CTextRun run = Text(text);
    const int width = run.width;
    const int height = m_cellHeight;
    if ((m_textAlign & TA_UPDATECP) != 0) {
        x = m_current.x;
        y = m_current.y;
    }
    // Kept within reach of any image, so that the box's edges cannot overflow.
    x = Limit(x);
    y = Limit(y);
    int left = x;
    if ((m_textAlign & TA_CENTER) == TA_CENTER) {
        left = x - width / 2;
    } else if ((m_textAlign & TA_RIGHT) != 0) {
        left = x - width;
    }
    int top = y;
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE) {
        top = y - m_metrics->ascent();
    } else if ((m_textAlign & TA_BOTTOM) != 0) {
        top = y - height;
    }
    if ((m_textAlign & TA_UPDATECP) != 0) {
        m_current.x =
            (m_textAlign & TA_CENTER) == TA_CENTER ? x : ((m_textAlign & TA_RIGHT) != 0 ? left : left + width);
    }
    // Glyphs may reach a little beyond their cell (italics, accents).
    Touch(left, top, left + width, top + height, height / 4 + 2);
    if (m_bkMode == OPAQUE) {
        FillRect(RECT{left, top, left + width, top + height}, CBrush::Solid(m_bkColor));
    }
    if (text.empty()) {
        return true;
    }
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setFont(m_qfont);
    m_painter.setPen(ToQColor(m_textColor));
    m_painter.drawStaticText(QPointF(left, top), run.glyphs);
    return true;
}

int CPainterDC::SetMapMode(int mode)
{
    const int previous = std::exchange(m_mapMode, mode == MM_ANISOTROPIC ? MM_ANISOTROPIC : MM_TEXT);
    if (m_mapMode == MM_TEXT) {
        m_windowExt = {1, 1};
        m_viewportExt = {1, 1};
    }
    UpdateTransform();
    return previous;
}

POINT CPainterDC::SetViewportOrg(int x, int y)
{
    POINT previous = std::exchange(m_viewportOrg, POINT{x, y});
    UpdateTransform();
    return previous;
}

POINT CPainterDC::SetWindowOrg(int x, int y)
{
    POINT previous = std::exchange(m_windowOrg, POINT{x, y});
    UpdateTransform();
    return previous;
}

SIZE CPainterDC::SetWindowExt(int cx, int cy)
{
    if (m_mapMode != MM_ANISOTROPIC || cx == 0 || cy == 0) {
        return m_windowExt;
    }
    SIZE previous = std::exchange(m_windowExt, SIZE{cx, cy});
    UpdateTransform();
    return previous;
}

SIZE CPainterDC::SetViewportExt(int cx, int cy)
{
    if (m_mapMode != MM_ANISOTROPIC || cx == 0 || cy == 0) {
        return m_viewportExt;
    }
    SIZE previous = std::exchange(m_viewportExt, SIZE{cx, cy});
    UpdateTransform();
    return previous;
}

void CPainterDC::UpdateTransform()
{
    const double sx = static_cast<double>(m_viewportExt.cx) / m_windowExt.cx;
    const double sy = static_cast<double>(m_viewportExt.cy) / m_windowExt.cy;
    m_transform = QTransform::fromTranslate(-m_windowOrg.x, -m_windowOrg.y) * QTransform::fromScale(sx, sy) *
                  QTransform::fromTranslate(m_viewportOrg.x, m_viewportOrg.y);
    if (m_painter.isActive()) {
        m_painter.setWorldTransform(m_transform);
    }
}

bool CPainterDC::IsPlainMapping() const
{
    return m_windowExt == m_viewportExt;
}

POINT CPainterDC::LPtoDP(POINT p) const
{
    const std::int64_t x = std::int64_t{p.x} - m_windowOrg.x;
    const std::int64_t y = std::int64_t{p.y} - m_windowOrg.y;
    if (IsPlainMapping()) {
        return POINT{Limit(x + m_viewportOrg.x), Limit(y + m_viewportOrg.y)};
    }
    return POINT{Limit(std::int64_t{MulDiv(Limit(x), m_viewportExt.cx, m_windowExt.cx)} + m_viewportOrg.x),
                 Limit(std::int64_t{MulDiv(Limit(y), m_viewportExt.cy, m_windowExt.cy)} + m_viewportOrg.y)};
}

POINT CPainterDC::DPtoLP(POINT p) const
{
    const std::int64_t x = std::int64_t{p.x} - m_viewportOrg.x;
    const std::int64_t y = std::int64_t{p.y} - m_viewportOrg.y;
    if (IsPlainMapping()) {
        return POINT{Limit(x + m_windowOrg.x), Limit(y + m_windowOrg.y)};
    }
    return POINT{Limit(std::int64_t{MulDiv(Limit(x), m_windowExt.cx, m_viewportExt.cx)} + m_windowOrg.x),
                 Limit(std::int64_t{MulDiv(Limit(y), m_windowExt.cy, m_viewportExt.cy)} + m_windowOrg.y)};
}

QRect CPainterDC::DeviceRect(int left, int top, int right, int bottom) const
{
    const POINT a = LPtoDP(POINT{left, top});
    const POINT b = LPtoDP(POINT{right, bottom});
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                 QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
}

RECT CPainterDC::GetClipBox() const
{
    QRect box;
    if (m_painter.isActive()) {
        const QPaintDevice* device = m_painter.device();
        box = QRect(0, 0, device->width(), device->height());
    }
    if (m_clip) {
        box &= m_clip->boundingRect();
    }
    if (box.isEmpty()) {
        return {};
    }
    const POINT a = DPtoLP(POINT{box.left(), box.top()});
    const POINT b = DPtoLP(POINT{box.right() + 1, box.bottom() + 1});
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool CPainterDC::RectVisible(const RECT& rect) const
{
    if (!m_painter.isActive()) {
        return false;
    }
    const POINT a = LPtoDP(POINT{rect.left, rect.top});
    const POINT b = LPtoDP(POINT{rect.right, rect.bottom});
    const QPaintDevice* device = m_painter.device();
    const QRect box =
        QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1)) &
        QRect(0, 0, device->width(), device->height());
    if (box.isEmpty()) {
        return false;
    }
    return !m_clip || m_clip->intersects(box);
}

}  // namespace tansy
