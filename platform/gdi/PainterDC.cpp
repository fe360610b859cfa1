// The device context's set-up, its selected objects and attributes, text,
// and the mapping from logical units to device pixels.
#include "platform/gdi/PainterDC.h"

#include "platform/core/MulDiv.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/GdiConvert.h"

#include <QHash>
#include <QStaticText>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

namespace tansy {

namespace {

// Mapped points are kept within reach of every image, so that the arithmetic
// on them cannot overflow, whatever coordinates a drawing file holds.
std::int32_t Limit(std::int64_t v)
{
    return ClampToDevice(v);
}

}  // namespace

CPainterDC::CPainterDC(QImage& image, const QRegion* clip)
{
    // Stored before Attach, because Begin reads m_clip as it opens the painter.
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

int CPainterDC::GetDeviceCaps(int index) const
{
    const QPaintDevice* device = m_painter.device();
    if (device == nullptr) {
        return 0;
    }
    switch (index) {
    case HORZSIZE:
        return device->widthMM();
    case VERTSIZE:
        return device->heightMM();
    case HORZRES:
        return device->width();
    case VERTRES:
        return device->height();
    case LOGPIXELSX:
        return device->logicalDpiX();
    case LOGPIXELSY:
        return device->logicalDpiY();
    default:
        return 0;
    }
}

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
    // Only the address is kept, so the image must stay alive until Detach.
    m_image = image;
    Begin(*image);
    // Begin returns nothing, so an inactive painter is the sign that Qt refused the image; m_image
    // is then cleared so that it does not name a target nobody can draw on.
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
    // A newly begun painter has the identity transform, so the mapping held in this context is put
    // on it again.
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
    // What was derived from the former font is dropped here and rebuilt on demand: metrics and
    // cell height in PrepareTextMetrics, the table of runs in Text, the painter's own font in
    // TextOut.
    m_metrics.reset();
    m_cellHeight = 0;
    m_painterHasFont = false;
    m_runs.reset();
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

// Measures once per selected font: SelectObject empties m_metrics, and the next call that needs
// text sizes fills it. Metrics made with the device follow its resolution.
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
        // A positive height asks for a cell, which is never made smaller than the face needs:
        // asked 20 with a face cell of 18 gives 20, asked 20 with 22 gives 22. The result stops at
        // kMaxFontPixels. For a negative or zero height the face's own cell counts.
        m_cellHeight = asked > 0 ? std::min(std::max(asked, faceCell), kMaxFontPixels) : faceCell;
    }
}

// Labels repeat ("1" to "20" in every chain), so their laid-out glyphs and
// widths are kept between paints, by font and text. A context finds the
// table of a font it selected once, at the first text in it, so that every
// further text costs one look-up of its own characters and nothing else.
struct CPainterDC::CTextRun {
    QStaticText glyphs;
    int width = 0;
};

struct CPainterDC::CTextRuns {
    // The transparent hash and std::equal_to<> let find take a string_view, so looking up a known
    // text builds no std::string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, CTextRun, Hash, std::equal_to<>> byText;

    // Laid-out glyphs hold the font engines of the thread that made them,
    // so each thread keeps its own tables.
    static std::shared_ptr<CTextRuns> For(const QString& fontKey)
    {
        // A thread's map holds at most 65 tables: the size is tested before the insert, so the
        // 66th font empties it first.
        thread_local QHash<QString, std::shared_ptr<CTextRuns>> fonts;
        if (auto it = fonts.constFind(fontKey); it != fonts.constEnd()) {
            return *it;
        }
        // Contexts that still use a dropped table keep it alive until done.
        if (fonts.size() > 64) {
            fonts.clear();
        }
        auto runs = std::make_shared<CTextRuns>();
        fonts.insert(fontKey, runs);
        return runs;
    }
};

// Returns a reference into a table that other contexts on this thread may share. Adding entries
// leaves it valid, but a later call that clears the full table does not, so use it before asking
// for another text.
const CPainterDC::CTextRun& CPainterDC::Text(std::string_view text)
{
    if (m_runs == nullptr) {
        // Widths depend on the device's resolution as well as on the font.
        const QPaintDevice* device = m_painter.isActive() ? m_painter.device() : nullptr;
        // The separator keeps the font's key and the resolution from running together. Without a
        // device the resolution counts as 0, which gives such contexts a table of their own.
        QString key = m_qfont.key();
        key.append(QChar(0x1F)).append(QString::number(device != nullptr ? device->logicalDpiY() : 0));
        m_runs = CTextRuns::For(key);
    }
    auto& byText = m_runs->byText;
    if (auto it = byText.find(text); it != byText.end()) {
        return it->second;
    }
    // A full table is emptied rather than trimmed; texts still in use are laid out again when next
    // asked for.
    if (byText.size() > 4096) {
        byText.clear();
    }
    // The width below is read from m_metrics, which is empty after a font change.
    PrepareTextMetrics();
    // Text is 8-bit, as the platform's ANSI calls took it.
    const QString string = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    CTextRun run;
    run.glyphs.setText(string);
    run.glyphs.setTextFormat(Qt::PlainText);
    // Lays the glyphs out now, so that drawing the kept run later need not do it.
    run.glyphs.prepare(QTransform(), m_qfont);
    run.width = m_metrics->horizontalAdvance(string);
    return byText.emplace(std::string(text), std::move(run)).first->second;
}

SIZE CPainterDC::GetTextExtent(std::string_view text)
{
    PrepareTextMetrics();
    // The height is the font's cell whatever the text, so an empty text has width 0 but still a
    // height.
    return SIZE{Text(text).width, m_cellHeight};
}

// Adds a logical rectangle to the device area recorded as drawn on. The corners are sorted again
// after mapping, because a negative extent flips an axis. The margin is in device pixels: with
// plain mapping, 10 to 20 and margin 2 record 8 to 22.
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
    const CTextRun& run = Text(text);
    const int width = run.width;
    const int height = m_cellHeight;
    // In this mode the caller's x and y are ignored and the text starts from the current position.
    if ((m_textAlign & TA_UPDATECP) != 0) {
        x = m_current.x;
        y = m_current.y;
    }
    // Kept within reach of any image, so that the box's edges cannot overflow.
    x = Limit(x);
    y = Limit(y);
    int left = x;
    // TA_CENTER contains the TA_RIGHT bit, so all its bits are compared and it is tested first;
    // otherwise centred text would be taken for right-aligned.
    if ((m_textAlign & TA_CENTER) == TA_CENTER) {
        left = x - width / 2;
    } else if ((m_textAlign & TA_RIGHT) != 0) {
        left = x - width;
    }
    int top = y;
    // The same overlap exists here: TA_BASELINE contains the TA_BOTTOM bit, so it has to be tested
    // before it.
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE) {
        top = y - m_metrics->ascent();
    } else if ((m_textAlign & TA_BOTTOM) != 0) {
        top = y - height;
    }
    if ((m_textAlign & TA_UPDATECP) != 0) {
        // Moves the current position to where the next text joins on. From x 100 with width 30,
        // left alignment leaves it at 130, right alignment at 70 and centring at 100; y does not
        // change.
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
    // The painter is given the font once per selection; SelectObject resets the flag, and Begin
    // calls it for every new painter.
    if (!m_painterHasFont) {
        m_painter.setFont(m_qfont);
        m_painterHasFont = true;
    }
    m_painter.setPen(ToQColor(m_textColor));
    // drawStaticText takes the top-left corner of the text, not its baseline, so top is used
    // without adding the ascent.
    m_painter.drawStaticText(QPointF(left, top), run.glyphs);
    return true;
}

int CPainterDC::SetMapMode(int mode)
{
    // Any mode other than MM_ANISOTROPIC is kept as MM_TEXT, so later calls return MM_TEXT for it.
    const int previous = std::exchange(m_mapMode, mode == MM_ANISOTROPIC ? MM_ANISOTROPIC : MM_TEXT);
    if (m_mapMode == MM_TEXT) {
        // Back to one unit per pixel. The origins are left alone and still shift the drawing.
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
    // A zero extent is refused because UpdateTransform and LPtoDP divide by it. A refused call
    // returns the extent still in force.
    if (m_mapMode != MM_ANISOTROPIC || cx == 0 || cy == 0) {
        return m_windowExt;
    }
    SIZE previous = std::exchange(m_windowExt, SIZE{cx, cy});
    UpdateTransform();
    return previous;
}

SIZE CPainterDC::SetViewportExt(int cx, int cy)
{
    // DPtoLP divides by the viewport extent, so zero is refused here as well. Negative extents
    // pass and mirror the axis.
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
    // Qt applies the factors from left to right: take off the window origin, scale, add the
    // viewport origin. With window origin 10, window extent 100, viewport extent 200 and viewport
    // origin 5, x 60 becomes (60 - 10) * 2 + 5 = 105. LPtoDP must keep to the same order.
    m_transform = QTransform::fromTranslate(-m_windowOrg.x, -m_windowOrg.y) * QTransform::fromScale(sx, sy) *
                  QTransform::fromTranslate(m_viewportOrg.x, m_viewportOrg.y);
    if (m_painter.isActive()) {
        m_painter.setWorldTransform(m_transform);
    }
}

bool CPainterDC::IsPlainMapping() const
{
    // Equal extents mean a scale of 1, whatever their size, so points need only be shifted.
    return m_windowExt == m_viewportExt;
}

POINT CPainterDC::LPtoDP(POINT p) const
{
    // Taken in 64 bits, since the difference of two 32-bit coordinates may not fit in 32.
    const std::int64_t x = std::int64_t{p.x} - m_windowOrg.x;
    const std::int64_t y = std::int64_t{p.y} - m_windowOrg.y;
    if (IsPlainMapping()) {
        return POINT{Limit(x + m_viewportOrg.x), Limit(y + m_viewportOrg.y)};
    }
    // Limited once before scaling and again after the viewport origin is added, as either step can
    // lead out of range.
    return POINT{Limit(std::int64_t{MulDiv(Limit(x), m_viewportExt.cx, m_windowExt.cx)} + m_viewportOrg.x),
                 Limit(std::int64_t{MulDiv(Limit(y), m_viewportExt.cy, m_windowExt.cy)} + m_viewportOrg.y)};
}

// The inverse of LPtoDP, with origins and extents changing roles: in the example at
// UpdateTransform, 105 gives (105 - 5) * 100 / 200 + 10 = 60. Points that were limited on the way
// do not come back to where they began.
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
    // The right and bottom edges are exclusive, while QRect's second corner lies inside it, hence
    // the 1 taken off: 10 to 20 covers pixels 10 to 19. Equal edges give an empty rectangle.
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
        // Only the bounds of the clip count here, so an L-shaped region reports its whole box.
        box &= m_clip->boundingRect();
    }
    if (box.isEmpty()) {
        return {};
    }
    const POINT a = DPtoLP(POINT{box.left(), box.top()});
    // right() and bottom() name the last pixel inside, so 1 is added to get the exclusive edge: a
    // device 100 wide ends at 99 and gives 100.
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
    // Nothing is left when the rectangle is empty or lies wholly off the device.
    if (box.isEmpty()) {
        return false;
    }
    // Tests the region itself, not its bounds: a rectangle in the notch of an L-shaped clip is not
    // visible, although it lies within GetClipBox.
    return !m_clip || m_clip->intersects(box);
}

}  // namespace tansy
