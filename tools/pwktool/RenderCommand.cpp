/*
 * Turns one drawing into a PNG file. The arguments are parsed into an options struct first, so a
 * wrong command line returns 2 before Qt starts or a file is touched. The drawing is then opened,
 * painted into an image, encoded in memory and written out. A refused drawing, a failed encoding
 * or a failed write prints a message and returns 1.
 */
#include "tools/pwktool/RenderCommand.h"

#include "platform/core/AtomicFile.h"
#include "tools/pwktool/ToolDocument.h"
#include "view/RenderDrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: pwktool render FILE OUT.png [--zoom N] [--mode play|layout|lines|completed]\n");
    return 2;
}

struct RenderOptions {
    std::string input;
    std::string output;
    int zoom = 100;
    RenderMode mode = RenderMode::play;
};

// Options and file names may be mixed in order: the first free word is the input, the second the
// output. A third free word, or fewer than two, fails.
bool ParseOptions(int argc, char** argv, RenderOptions& options)
{
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--zoom" && i + 1 < argc) {
            char* end = nullptr;
            // strtol leaves end at the first character it cannot use, so 100x is refused there. An
            // empty value reads as 0 and falls to the lower bound.
            const long zoom = std::strtol(argv[++i], &end, 10);
            // The view's own zoom range.
            if (*end != '\0' || zoom < 25 || zoom > 400) {
                std::fprintf(stderr, "pwktool render: the zoom must be a number from 25 to 400\n");
                return false;
            }
            options.zoom = static_cast<int>(zoom);
        } else if (arg == "--mode" && i + 1 < argc) {
            const auto mode = ParseRenderMode(argv[++i]);
            if (!mode) {
                std::fprintf(stderr, "pwktool render: unknown mode %s\n", argv[i]);
                return false;
            }
            options.mode = *mode;
        } else if (positional == 0) {
            options.input = arg;
            ++positional;
        } else if (positional == 1) {
            options.output = arg;
            ++positional;
        } else {
            return false;
        }
    }
    return positional == 2;
}

}  // namespace

int RunRenderCommand(int argc, char** argv)
{
    RenderOptions options;
    if (!ParseOptions(argc, argv, options)) {
        return Usage();
    }
    // Text needs a GUI application; without a display the offscreen one serves.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        // Qt picks its platform while the application object is built, so this has to come first.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Qt keeps references to both variables, so they must outlive app. It is given the command
    // name alone, not this command's options.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    CdotsDoc doc;
    std::string error;
    if (!OpenDrawing(doc, options.input, error)) {
        ReportFailure(options.input, error);
        return 1;
    }
    const QImage image = RenderDrawing(doc, options.zoom, options.mode);
    // Encoded first and then written in one step, so that a failed or
    // interrupted write keeps the old output and a link at its name is
    // replaced, never written through.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") ||
        !tansy::WriteFileAtomically(options.output, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
        std::fprintf(stderr, "pwktool render: cannot write %s\n", options.output.c_str());
        return 1;
    }
    return 0;
}
