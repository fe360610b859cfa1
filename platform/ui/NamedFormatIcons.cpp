#include "platform/ui/NamedFormatIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>
#include <map>
#include <mutex>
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
// handed to another thread is safe.
struct EarlyArt {
    std::mutex lock;
    std::map<QString, QImage> images;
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

class CNamedFormatIconStyle : public QProxyStyle {
public:
    explicit CNamedFormatIconStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The right-to-left arrows are mirrored files of their own; those
        // few windows keep the base style's reading.
        const bool leftToRight = (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) ==
                                 Qt::LeftToRight;
        if (leftToRight && which == SP_ToolBarHorizontalExtensionButton) {
            return Cached(m_horizontal, kHorizontalArrows, which, option, widget);
        }
        if (which == SP_ToolBarVerticalExtensionButton) {
            return Cached(m_vertical, kVerticalArrows, which, option, widget);
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    QIcon Cached(QIcon& slot, const std::array<const char*, 3>& paths, StandardPixmap which,
                 const QStyleOption* option, const QWidget* widget) const
    {
        if (slot.isNull()) {
            slot = IconOfNamedFormat(paths);
        }
        return slot.isNull() ? QProxyStyle::standardIcon(which, option, widget) : slot;
    }

    mutable QIcon m_horizontal;
    mutable QIcon m_vertical;
};

}  // namespace

QImage ReadImageOfNamedFormat(const QString& path)
{
    {
        EarlyArt& art = TheEarlyArt();
        const std::lock_guard<std::mutex> held(art.lock);
        const auto found = art.images.find(path);
        if (found != art.images.end()) {
            return found->second;
        }
    }
    return ReadNamedFormatOrGuess(path);
}

std::jthread ReadArtEarly(std::vector<QString> paths)
{
    return std::jthread([paths = std::move(paths)] {
        for (const QString& path : paths) {
            QImage image = ReadNamedFormatOrGuess(path);
            if (image.isNull()) {
                continue;
            }
            EarlyArt& art = TheEarlyArt();
            const std::lock_guard<std::mutex> held(art.lock);
            art.images.emplace(path, std::move(image));
        }
    });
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
