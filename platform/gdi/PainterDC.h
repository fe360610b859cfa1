#pragma once
// The device context over QPainter. It draws on a device image (a window
// surface or a bitmap) or on any paint device (a printer). Pens, brushes and
// fonts are realised when they are selected; dots, lines and text are drawn
// antialiased for a smooth look, while the inverting raster operations,
// fills and blits are done pixel by pixel on the image so that they are
// exact: drawing twice with R2_NOT or R2_NOTXORPEN restores every pixel.

#include "platform/core/DeviceContext.h"

#include "platform/gdi/SmoothRaster.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>

namespace tansy {

class CPainterDC : public CDC {
public:
    // Draws on the image, clipped to the region (device pixels) when given.
    explicit CPainterDC(QImage& image, const QRegion* clip = nullptr);
    // Draws on another paint device, such as a printer.
    explicit CPainterDC(QPaintDevice& device);
    ~CPainterDC() override;
    CPainterDC(const CPainterDC&) = delete;
    CPainterDC& operator=(const CPainterDC&) = delete;

    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    CFont SelectObject(const CFont& font) override;

    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned align) override;
    int SetROP2(int mode) override;
    int SetPolyFillMode(int mode) override;

    SIZE GetTextExtent(std::string_view text) override;
    bool TextOut(int x, int y, std::string_view text) override;

    POINT MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    bool Polyline(const POINT* points, int count) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    bool Rectangle(int left, int top, int right, int bottom) override;

    bool IsPrinting() const override { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }
    int GetDeviceCaps(int index) const override;
    // Whether the device could be drawn on at all (a printer that failed cannot).
    bool IsActive() const { return m_painter.isActive(); }

    int SetMapMode(int mode) override;
    POINT SetViewportOrg(int x, int y) override;
    POINT GetViewportOrg() const override { return m_viewportOrg; }
    POINT SetWindowOrg(int x, int y) override;
    SIZE SetWindowExt(int cx, int cy) override;
    SIZE SetViewportExt(int cx, int cy) override;
    RECT GetClipBox() const override;
    bool RectVisible(const RECT& rect) const override;

    POINT SetBrushOrg(int x, int y) override;
    bool FillRect(const RECT& rect, const CBrush& brush) override;

    bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, std::uint32_t rop) override;
    int SetStretchBltMode(int mode) override;
    bool StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sourceWidth, int sourceHeight,
                    std::uint32_t rop) override;

    // The device rectangle that drawing on this context may have changed
    // so far (a little generous), for telling the screen.
    QRect TouchedRect() const { return m_touched; }

    // Logical to device pixels and back, rounded.
    POINT LPtoDP(POINT p) const;
    POINT DPtoLP(POINT p) const;

protected:
    // For memory contexts: nothing to draw on until a bitmap is selected.
    CPainterDC();
    void Attach(QImage* image);
    void Detach();
    // The image that pixel work writes to, or none for other devices.
    QImage* Image() const { return m_image; }
    // The bitmap behind the image when it is a memory context's, which the
    // black-on-white stretch writes straight into.
    virtual CBitmap* TargetBitmap() { return nullptr; }

private:
    void Begin(QPaintDevice& device);
    void UpdateTransform();
    bool IsPlainMapping() const;
    QRect DeviceRect(int left, int top, int right, int bottom) const;
    bool UseRasterOp() const;
    void PreparePen();
    void PrepareBrush(const CBrush& brush);
    void PrepareTextMetrics();
    bool DrawLineSegments(const POINT* points, int count);
    void Touch(int left, int top, int right, int bottom, int margin);
    bool RopShape(const QRect& box, const std::function<void(QPainter&)>& render);
    void RopFill(const QRect& rect, const CBrush& brush);
    bool BlitPixels(const QRect& target, const QImage& source, QPoint sourceOrigin, std::uint32_t rop);
    // The antialiased fast path, when the image is drawn on with a plain mapping.
    CSmoothRaster* Smooth();
    struct CTextRun;
    struct CTextRuns;
    const CTextRun& Text(std::string_view text);

    QPainter m_painter;
    QImage* m_image = nullptr;
    std::optional<QRegion> m_clip;
    bool m_printing = false;

    CPen m_pen;
    CBrush m_brush = CBrush::Solid(RGB(255, 255, 255));
    CFont m_font;
    QFont m_qfont;
    std::optional<QFontMetrics> m_metrics;
    // The selected font's cell height: the height asked for when it was a
    // cell height, as the platform reports it, else the face's own.
    int m_cellHeight = 0;
    // The laid-out texts of the selected font, shared by every context
    // that selects the same font on a device of the same resolution.
    std::shared_ptr<CTextRuns> m_runs;
    // Whether the painter holds the selected font already: setting it again
    // would make the painter resolve the font anew for every text.
    bool m_painterHasFont = false;
    std::optional<CSmoothRaster> m_smooth;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    unsigned m_textAlign = TA_LEFT | TA_TOP;
    int m_rop2 = R2_COPYPEN;
    int m_polyFillMode = ALTERNATE;
    int m_stretchMode = BLACKONWHITE;
    POINT m_current{};
    POINT m_brushOrg{};

    int m_mapMode = MM_TEXT;
    POINT m_viewportOrg{};
    POINT m_windowOrg{};
    SIZE m_windowExt{1, 1};
    SIZE m_viewportExt{1, 1};
    QTransform m_transform;
    QRect m_touched;
};

}  // namespace tansy
