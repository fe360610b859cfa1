/*
 * Holds the program's strings, menus, accelerators, toolbars and image paths in one set of maps
 * keyed by id. The Register functions fill the maps, replacing an earlier entry of the same id,
 * and the Load functions look entries up. Images are stored as paths and read at each load. An
 * unknown id gives an empty value or a null pointer, not an error.
 */
#include "platform/framework/Resources.h"

#include "platform/ui/DoubledArt.h"
#include "platform/ui/NamedFormatIcons.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <map>

namespace tansy {
namespace {

struct ResourceTables {
    std::map<unsigned, std::string> strings;
    std::map<unsigned, std::vector<MenuItem>> menus;
    std::map<unsigned, std::vector<Accelerator>> accelerators;
    std::map<unsigned, ToolBarResource> toolbars;
    std::map<unsigned, std::string> bitmaps;
    std::map<unsigned, std::string> icons;
    std::map<unsigned, std::string> smallIcons;
};

ResourceTables& Tables()
{
    // Built on first use, so a table can be registered even from another file's static
    // initialiser.
    static ResourceTables tables;
    return tables;
}

// The pointer leads into the map: adding other ids leaves it valid, but registering the same id
// again changes what it points to.
template <typename T> const T* Find(const std::map<unsigned, T>& table, unsigned id)
{
    const auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

std::map<unsigned, std::string>& ImageTable(ImageKind kind)
{
    switch (kind) {
    case ImageKind::bitmap:
        return Tables().bitmaps;
    case ImageKind::icon:
        return Tables().icons;
    // Stands for smallIcon, the one kind left.
    default:
        return Tables().smallIcons;
    }
}

}  // namespace

void RegisterString(unsigned id, std::string text)
{
    Tables().strings[id] = std::move(text);
}

std::string LoadString(unsigned id)
{
    const std::string* text = Find(Tables().strings, id);
    return text ? *text : std::string();
}

void RegisterMenu(unsigned id, std::vector<MenuItem> menu)
{
    Tables().menus[id] = std::move(menu);
}

const std::vector<MenuItem>* LoadMenu(unsigned id)
{
    return Find(Tables().menus, id);
}

void RegisterAccelerators(unsigned id, std::vector<Accelerator> table)
{
    Tables().accelerators[id] = std::move(table);
}

const std::vector<Accelerator>* LoadAccelerators(unsigned id)
{
    return Find(Tables().accelerators, id);
}

void RegisterToolBar(unsigned id, ToolBarResource toolbar)
{
    Tables().toolbars[id] = std::move(toolbar);
}

const ToolBarResource* LoadToolBar(unsigned id)
{
    return Find(Tables().toolbars, id);
}

void RegisterImage(ImageKind kind, unsigned id, std::string qtResourcePath)
{
    ImageTable(kind)[id] = std::move(qtResourcePath);
}

QImage LoadImage(ImageKind kind, unsigned id)
{
    const std::string* path = Find(ImageTable(kind), id);
    return path ? ReadImageOfNamedFormat(QString::fromStdString(*path)) : QImage();
}

QImage LoadImageForScreen(ImageKind kind, unsigned id, double devicePixelRatio)
{
    const std::string* path = Find(ImageTable(kind), id);
    return path ? LoadArtImage(QString::fromStdString(*path), devicePixelRatio) : QImage();
}

QIcon LoadIconForScreens(unsigned id)
{
    QIcon icon;
    for (ImageKind kind : {ImageKind::icon, ImageKind::smallIcon}) {
        const QImage plain = LoadImageForScreen(kind, id, 1);
        // An icon may have just one of its two sizes; the missing one is left out.
        if (plain.isNull()) {
            continue;
        }
        icon.addPixmap(QPixmap::fromImage(plain));
        const QImage doubled = LoadImageForScreen(kind, id, 2);
        // Without a doubled form the result is not marked with ratio 2, and adding it would only
        // repeat the plain image.
        if (doubled.devicePixelRatio() == 2) {
            icon.addPixmap(QPixmap::fromImage(doubled));
        }
    }
    return icon;
}

std::string PromptStatusText(unsigned id)
{
    const std::string text = LoadString(id);
    // With no newline, find gives npos and the whole text is returned: "Open a file\nOpen" gives
    // "Open a file", and "Ready" stays "Ready".
    return text.substr(0, text.find('\n'));
}

std::string PromptTooltip(unsigned id)
{
    const std::string text = LoadString(id);
    const auto newline = text.find('\n');
    // Text without a newline has no tooltip, so the status text is not shown in its place.
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

}  // namespace tansy
