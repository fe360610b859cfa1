/*
 * Carries the make command from its argument list to an exit status. RunMakeCommand sorts the
 * arguments into options and file names, makes sure a Qt GUI application exists, and then hands
 * the work to pwmaker::MakeDrawingFile. Wrong arguments and a call for help return before Qt is
 * started. Help goes to standard output, errors and warnings to standard error.
 */
#include "tools/drawingmaker/MakeCommand.h"

#include "tools/drawingmaker/DrawingMaker.h"

#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The defaults named here are only text: those in force are what CMakeOptions starts with, so a
// change there has to be repeated here.
constexpr const char* kUsage =
    "usage: pwktool make [options] PICTURE.svg DRAWING.PWK\n"
    "  Makes a drawing from an SVG picture: the path with id=\"dots\" gives the\n"
    "  dots (each sub-path a chain, C segments curved), the rest of the picture\n"
    "  becomes the background that appears when the drawing is complete.\n"
    "options:\n"
    "  --width PIXELS       width of the picture (default: the SVG's own)\n"
    "  --radius PIXELS      radius of the dots (default 4)\n"
    "  --color NAME         colour of the dots and lines, one of the 16 dot colours (default Black)\n"
    "  --prize CUE          sound played when the drawing is complete (default: the WIN cue)\n"
    "  --font FACE          typeface of the labels (default Arial)\n"
    "  --font-height N      label height in pixels (default 20)\n"
    "  --font-weight N      label weight, 400 normal, 700 bold (default 700)\n";

// Both bounds are inclusive and the whole text must be the number: "12px", "+5", " 5" and an empty
// text all give nullopt, as does a value too large for int.
std::optional<int> ParseInt(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<tansy::COLORREF> ParseColor(std::string_view name)
{
    for (const CDotColor& c : DotColors) {
        std::string_view candidate(c.name);
        // The sizes are compared first because std::equal reads as many characters from name as
        // candidate has.
        if (candidate.size() == name.size() &&
            std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return c.color;
        }
    }
    return std::nullopt;
}

int UsageError(const std::string& message)
{
    std::cerr << "pwktool make: " << message << "\n" << kUsage;
    return 2;
}

// Rendering and text need a GUI application; a tool started from a shell
// without a display draws offscreen.
std::unique_ptr<QGuiApplication> EnsureGuiApplication(int& argc, char** argv)
{
    // Null means that an application already exists and belongs to someone else, so the caller
    // must not read it as a failure.
    if (QCoreApplication::instance()) {
        return nullptr;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // Qt picks its platform when the application is constructed, so this has to come first.
        // The final 0 keeps a QT_QPA_PLATFORM that the user has set.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunMakeCommand(int argc, char** argv)
{
    pwmaker::CMakeOptions options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // Whatever lacks a leading "--" counts as a file name, even with a single dash; the count
        // is checked after the loop.
        if (arg.rfind("--", 0) != 0) {
            files.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            return UsageError(arg + " needs a value");
        }
        // The next argument is taken whatever it looks like: "--font --width" asks for a typeface
        // called "--width".
        const std::string value = argv[++i];
        std::optional<int> number;
        // A value that fails its check makes the condition false and falls through to the last
        // else, which therefore reports bad values and unknown options alike.
        if (arg == "--width" && (number = ParseInt(value, 1, pwmaker::kMaxPictureSide))) {
            options.width = *number;
        } else if (arg == "--radius" && (number = ParseInt(value, 1, 50))) {
            options.style.radius = static_cast<std::uint16_t>(*number);
        } else if (arg == "--font-height" && (number = ParseInt(value, 6, 200))) {
            options.fontHeight = *number;
        } else if (arg == "--font-weight" && (number = ParseInt(value, 100, 900))) {
            options.fontWeight = *number;
        } else if (arg == "--color" && ParseColor(value)) {
            options.style.color = *ParseColor(value);
        } else if (arg == "--prize" && value.size() < 300) {
            options.prizeSound = value;
        } else if (arg == "--font" && !value.empty() && value.size() < 32) {
            options.fontFace = value;
        } else {
            std::string message = "'";
            message.append(value).append("' is not a value for ").append(arg);
            message.append(" (or ").append(arg).append(" is no option)");
            return UsageError(message);
        }
    }
    if (files.size() != 2) {
        return UsageError("give one SVG picture and one drawing file");
    }
    // Qt sees only argv[0], not this command's options. It keeps a reference to the count, so
    // guiArgc is declared before app and outlives it.
    int guiArgc = 1;
    const auto app = EnsureGuiApplication(guiArgc, argv);
    // An application that was already there may be a plain QCoreApplication, which cannot render;
    // the cast then gives null.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        std::cerr << "pwktool make: needs a graphical application to draw the picture\n";
        return 1;
    }
    std::string error;
    std::vector<std::string> unclear;
    if (!pwmaker::MakeDrawingFile(files[0], files[1], options, error, &unclear)) {
        std::cerr << "pwktool make: " << error << "\n";
        return 1;
    }
    // The drawing is written all the same: its maker decides what to move.
    for (const std::string& dot : unclear) {
        std::cerr << "pwktool make: warning: the label of " << dot
                  << " touches a line, a dot or another label, or is as near to another dot; move the dots apart\n";
    }
    return 0;
}
