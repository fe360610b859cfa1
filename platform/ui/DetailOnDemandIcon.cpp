/*
 * Wraps an ordinary icon in an engine that holds back the doubled image until a request needs it.
 * Painting and pixmap requests first pass the wanted device pixels to one check, which may add the
 * doubled image, and only then let the inner icon draw. Size queries go straight to the inner icon
 * and load nothing.
 */
#include "platform/ui/DetailOnDemandIcon.h"

#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>

#include <utility>

namespace tansy {
namespace {

// Asks of up to a quarter more pixels than the plain image has keep it: a
// doubled image shrunk that far loses more than a plain one enlarged.
constexpr double kPlainReach = 1.25;

class CDetailOnDemandEngine : public QIconEngine {
public:
    CDetailOnDemandEngine(const QPixmap& plain, std::function<QImage()> readDoubled)
        : m_icon(plain), m_plainSize(plain.size()), m_readDoubled(std::move(readDoubled))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
        WantPixels(rect.size() * ratio);
        m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        WantPixels(size);
        return m_icon.pixmap(size, mode, state);
    }
    // The toolkit asks in device pixels; the scale alone also tells that a
    // doubled screen asks.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        WantPixels(size);
        // With a plain image of 32 pixels, a 16-pixel request at scale 2 still counts as 64 and
        // loads the doubled image.
        WantPixels(m_plainSize * scale);
        return m_icon.pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.availableSizes(mode, state);
    }
    bool isNull() override { return m_icon.isNull(); }
    QString key() const override { return QStringLiteral("CDetailOnDemandEngine"); }
    QIconEngine* clone() const override { return new CDetailOnDemandEngine(*this); }

private:
    void WantPixels(const QSize& wanted)
    {
        // Both sides must fit: a 32 by 32 plain image serves up to 40 by 40, while 41 by 20 goes
        // on to read.
        if (!m_readDoubled || (wanted.width() <= m_plainSize.width() * kPlainReach &&
                               wanted.height() <= m_plainSize.height() * kPlainReach)) {
            return;
        }
        // Emptied before the call, so a null result is not asked for again and later requests
        // return early.
        const std::function<QImage()> read = std::exchange(m_readDoubled, nullptr);
        const QImage doubled = read();
        if (!doubled.isNull()) {
            m_icon.addPixmap(QPixmap::fromImage(doubled));
        }
    }

    QIcon m_icon;
    QSize m_plainSize;
    std::function<QImage()> m_readDoubled;
};

}  // namespace

QIcon IconWithDetailOnDemand(const QPixmap& plain, std::function<QImage()> readDoubled)
{
    // A null plain image gives a null icon, and readDoubled is dropped uncalled.
    if (plain.isNull()) {
        return {};
    }
    // The QIcon takes ownership of the engine.
    return QIcon(new CDetailOnDemandEngine(plain, std::move(readDoubled)));
}

}  // namespace tansy
