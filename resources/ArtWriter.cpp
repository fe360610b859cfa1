/*
 * Draws each image of a list and saves it as a PNG file in the folder given as the only argument.
 */
#include "resources/ArtWriter.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>

namespace pwartmaker {

int WriteArt(int argc, char** argv, const std::vector<ArtFile>& files)
{
    // Text and fonts need the application object, even with no window.
    const QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const ArtFile& file : files) {
        QString path = folder;
        path.append(QLatin1Char('/')).append(QLatin1String(file.name));
        // A file that cannot be saved does not end the run: the rest are still written, and the
        // exit code becomes 1.
        if (!file.draw().save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace pwartmaker
