#include "platform/ui/NamedFormatIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace tansy {
namespace {

// The toolkit's common style keeps its tool-bar extension arrows under
// these names, in these sizes; a style that draws them otherwise is asked
// for its own.
constexpr std::array<const char*, 3> kHorizontalArrows = {
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-8.png",
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png",
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-32.png",
};
constexpr std::array<const char*, 3> kVerticalArrows = {
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-v-5.png",
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-v-10.png",
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-v-20.png",
};

// An icon of every size in paths; null when one of them cannot be read, so
// that the base style answers with what it has.
QIcon IconOfNamedFormat(const std::array<const char*, 3>& paths)
{
    QIcon icon;
    for (const char* path : paths) {
        const QImage image = ReadImageOfNamedFormat(QString::fromLatin1(path));
        if (image.isNull()) {
            return {};
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Images read early, by path; they are shared, never changed, so a copy
// handed to another thread is safe. The paths still to be read are kept
// too: a reader that asks for one of them waits for it, which takes less
// than reading it a second time beside the thread.
struct EarlyArt {
    std::mutex lock;
    std::condition_variable read;
    std::map<QString, QImage> images;
    std::set<QString> pending;
};

EarlyArt& TheEarlyArt()
{
    static EarlyArt art;
    return art;
}

QImage ReadNamedFormatOrGuess(const QString& path)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!format.isEmpty()) {
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull()) {
            return image;
        }
    }
    // A name that says no kind, or the wrong one: the toolkit guesses.
    return QImage(path);
}

// An arrow read from its files at its first use. Every menu bar and tool
// bar is given its arrow when it is made, at start, but shows it only when
// it is too short for its buttons. Files that cannot be read leave the arrow
// to the base style.
class CArrowReadAtFirstUse : public QIconEngine {
public:
    CArrowReadAtFirstUse(const std::array<const char*, 3>& paths, QStyle* base, QStyle::StandardPixmap which)
        : m_paths(paths), m_base(base), m_which(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("CArrowReadAtFirstUse"); }
    QIconEngine* clone() const override { return new CArrowReadAtFirstUse(*this); }

private:
    const QIcon& Icon()
    {
        if (!m_read) {
            m_read = true;
            m_icon = IconOfNamedFormat(m_paths);
            if (m_icon.isNull() && m_base) {
                m_icon = m_base->standardIcon(m_which);
            }
        }
        return m_icon;
    }

    std::array<const char*, 3> m_paths;
    QPointer<QStyle> m_base;
    QStyle::StandardPixmap m_which;
    bool m_read = false;
    QIcon m_icon;
};

class CNamedFormatIconStyle : public QProxyStyle {
public:
    explicit CNamedFormatIconStyle(QStyle* base)
        : QProxyStyle(base),
          // Copies of an icon share its engine, so each arrow is read once
          // for all the bars that show it.
          m_horizontal(new CArrowReadAtFirstUse(kHorizontalArrows, baseStyle(), SP_ToolBarHorizontalExtensionButton)),
          m_vertical(new CArrowReadAtFirstUse(kVerticalArrows, baseStyle(), SP_ToolBarVerticalExtensionButton))
    {
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The right-to-left arrows are mirrored files of their own; those
        // few windows keep the base style's reading.
        const bool leftToRight = (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) ==
                                 Qt::LeftToRight;
        if (leftToRight && which == SP_ToolBarHorizontalExtensionButton) {
            return m_horizontal;
        }
        if (which == SP_ToolBarVerticalExtensionButton) {
            return m_vertical;
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    QIcon m_horizontal;
    QIcon m_vertical;
};

}  // namespace

QImage ReadImageOfNamedFormat(const QString& path)
{
    {
        EarlyArt& art = TheEarlyArt();
        std::unique_lock<std::mutex> held(art.lock);
        art.read.wait(held, [&] { return art.pending.count(path) == 0; });
        const auto found = art.images.find(path);
        if (found != art.images.end()) {
            return found->second;
        }
    }
    return ReadNamedFormatOrGuess(path);
}

std::jthread ReadArtEarly(std::vector<QString> paths)
{
    EarlyArt& art = TheEarlyArt();
    const auto mark = [&](bool pending) {
        const std::lock_guard<std::mutex> held(art.lock);
        for (const QString& path : paths) {
            if (pending) {
                art.pending.insert(path);
            } else {
                art.pending.erase(path);
            }
        }
    };
    // Marked before the thread starts, so that an ask right after this
    // call waits; unmarked if it cannot start, so that nobody waits for it.
    mark(true);
    try {
        return std::jthread([&art, paths] {
            for (const QString& path : paths) {
                QImage image = ReadNamedFormatOrGuess(path);
                {
                    const std::lock_guard<std::mutex> held(art.lock);
                    // One that cannot be read is left to whoever asks for it.
                    if (!image.isNull()) {
                        art.images.emplace(path, std::move(image));
                    }
                    art.pending.erase(path);
                }
                art.read.notify_all();
            }
        });
    } catch (...) {
        mark(false);
        throw;
    }
}

void UseNamedFormatStyleIcons()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    // The proxy's base is a style of the application's own kind, so the look
    // is unchanged; the application owns the proxy, and the proxy its base.
    QApplication::setStyle(new CNamedFormatIconStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace tansy
