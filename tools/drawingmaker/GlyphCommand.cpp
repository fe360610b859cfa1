/*
 * Runs the glyph command from its arguments to the written file. The arguments are checked before
 * a Qt application exists, so help and usage errors need no display. The picture is then built
 * whole in memory and written last, so a character that cannot be drawn leaves an existing file
 * alone.
 */
#include "tools/drawingmaker/GlyphCommand.h"

#include "platform/core/AtomicFile.h"
#include "tools/drawingmaker/GlyphPicture.h"

#include <QColor>
#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: pwktool glyph [--font FAMILY] [--fill COLOUR] CHARACTER PICTURE.svg\n"
    "  Writes a picture of the character (one letter or digit) whose outline\n"
    "  is the dot path, one chain per contour; make it a drawing with pwktool make.\n"
    "options:\n"
    "  --font FAMILY   the font (default Liberation Sans, bold)\n"
    "  --fill COLOUR   the colour of the letter, as #rrggbb (default #ff7043)\n";

int UsageError(std::string_view message, std::string_view value = {})
{
    std::cerr << "pwktool glyph: " << message << value << "\n" << kUsage;
    return 2;
}

}  // namespace

int RunGlyphCommand(int argc, char** argv)
{
    pwmaker::CGlyphOptions options;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if ((arg == "--font" || arg == "--fill") && i + 1 < argc) {
            const QString value = QString::fromUtf8(argv[++i]);
            if (arg == "--font") {
                options.family = value;
            } else if (QColor::isValidColorName(value) && value.startsWith('#')) {
                // Qt also knows colours by name, such as red; the test for '#' refuses those. The
                // text goes into the SVG as typed.
                options.fill = value;
            } else {
                return UsageError("no colour of the form #rrggbb: ", value.toStdString());
            }
        } else {
            rest.push_back(arg);
        }
    }
    // The size counts UTF-16 units, not bytes: an accented letter of two UTF-8 bytes passes, while
    // a character that needs a surrogate pair counts as two and is refused.
    if (rest.size() != 2 || QString::fromUtf8(rest[0].c_str()).size() != 1) {
        return UsageError("give one character and one SVG file");
    }
    // This must come before the QGuiApplication, which reads the variable when it is built. The
    // final 0 keeps a platform the user has already chosen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    // Qt sees only the program name, so it cannot take the command's arguments for its own. It
    // keeps references to both variables, which must live as long as app.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    QByteArray svg;
    std::string error;
    if (!pwmaker::MakeGlyphSvg(QString::fromUtf8(rest[0].c_str())[0], options, svg, error)) {
        std::cerr << "pwktool glyph: " << error << "\n";
        return 1;
    }
    if (!tansy::WriteFileAtomically(rest[1], std::string_view(svg.constData(), static_cast<std::size_t>(svg.size())))) {
        std::cerr << "pwktool glyph: cannot write " << rest[1] << "\n";
        return 1;
    }
    return 0;
}
