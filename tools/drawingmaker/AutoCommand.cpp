/*
 * Turns the command line of "pwktool auto" into one picture-to-drawing run and an exit code.
 * Arguments are read in a single pass, so the option may stand before, between or after the two
 * file names, and wrong usage ends the run before Qt starts. The picture then goes through
 * loading, dot placement and saving, which share one error string.
 */
#include "tools/drawingmaker/AutoCommand.h"

#include "tools/drawingmaker/AutoDots.h"

#include <QGuiApplication>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: pwktool auto [--dots N] PICTURE DRAWING.PWK\n"
    "  Proposes dots along the outlines of the shapes on a BMP, GIF, PNG or SVG\n"
    "  picture, one chain per outline (each shape's outside, its holes and its\n"
    "  parts of another colour), curved where the outline is round; the\n"
    "  picture is the prize. Open the drawing in the game's create mode to\n"
    "  move, add or remove dots.\n"
    "options:\n"
    "  --dots N   about how many dots in all, 3 to 200 (default 30)\n";

int UsageError(std::string_view message)
{
    std::cerr << "pwktool auto: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int RunAutoCommand(int argc, char** argv)
{
    pwmaker::CAutoOptions options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--dots") {
            // A --dots at the end of the line leaves value empty, which from_chars rejects, so
            // argv is not read past its end.
            const std::string_view value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
            int dots = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), dots);
            // The end check refuses trailing text: "30x" parses as 30 but stops at the x.
            if (ec != std::errc() || end != value.data() + value.size() || dots < 3 || dots > 200) {
                return UsageError("--dots needs a number from 3 to 200");
            }
            options.dots = dots;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.size() != 2) {
        return UsageError("give one picture and one drawing file");
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // Must come before QGuiApplication, which picks its platform when constructed; the final 0
        // keeps a value the user has already set.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    // Qt holds on to both argc and argv, so they are locals that outlive app, and it sees the
    // program name alone.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    QImage picture;
    CdotsDoc doc;
    std::string error;
    // The || chain stops at the first failure, so nothing is saved unless a drawing was made.
    if (!pwmaker::LoadPicture(files[0], picture, error) || !pwmaker::AutoDrawing(picture, options, doc, error) ||
        !pwmaker::SaveDrawing(doc, files[1], error)) {
        std::cerr << "pwktool auto: " << files[0] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
