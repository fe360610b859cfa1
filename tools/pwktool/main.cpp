// pwktool: the command-line tool for people who make drawings, and for tests.
//
//   pwktool info FILE              a drawing as text
//   pwktool picture IN OUT.bmp     a BMP, DIB, GIF or drawing's picture as a BMP file
//   pwktool make ...               an SVG picture made into a drawing
//   pwktool glyph CHAR OUT.svg     a letter or digit as a picture to make
//   pwktool auto PICTURE OUT.PWK   dots proposed along a picture's outlines
//   pwktool render FILE OUT.png    a drawing painted as the game shows it
//   pwktool render --sheet OUT.png DRAWING...   the drawings side by side, dots and prize
//
// Every command runs on the game's own model and picture code.

#include "tools/pwktool/InfoCommand.h"
#include "tools/pwktool/PictureCommand.h"
#ifdef PWKTOOL_HAS_RENDER
#include "tools/pwktool/RenderCommand.h"
#endif
#ifdef PWKTOOL_HAS_MAKE
#include "tools/drawingmaker/AutoCommand.h"
#include "tools/drawingmaker/GlyphCommand.h"
#include "tools/drawingmaker/MakeCommand.h"
#endif

#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: pwktool info FILE\n"
                         "       pwktool picture IN OUT.bmp\n"
#ifdef PWKTOOL_HAS_MAKE
                         "       pwktool make [options] PICTURE.svg DRAWING.PWK\n"
                         "       pwktool glyph [--font FAMILY] [--fill COLOUR] CHARACTER PICTURE.svg\n"
                         "       pwktool auto [--dots N] PICTURE DRAWING.PWK\n"
#endif
#ifdef PWKTOOL_HAS_RENDER
                         "       pwktool render FILE OUT.png [--zoom N] [--mode play|layout|lines|completed]\n"
                         "       pwktool render --sheet OUT.png [--columns N] DRAWING...\n"
#endif
    );
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return Usage();
    }
    // Each command sees its own name as argv[0].
    const char* command = argv[1];
    if (std::strcmp(command, "info") == 0) {
        return RunInfoCommand(argc - 1, argv + 1);
    }
    if (std::strcmp(command, "picture") == 0) {
        return RunPictureCommand(argc - 1, argv + 1);
    }
#ifdef PWKTOOL_HAS_RENDER
    if (std::strcmp(command, "render") == 0) {
        return RunRenderCommand(argc - 1, argv + 1);
    }
#endif
#ifdef PWKTOOL_HAS_MAKE
    if (std::strcmp(command, "make") == 0) {
        return RunMakeCommand(argc - 1, argv + 1);
    }
    if (std::strcmp(command, "glyph") == 0) {
        return RunGlyphCommand(argc - 1, argv + 1);
    }
    if (std::strcmp(command, "auto") == 0) {
        return RunAutoCommand(argc - 1, argv + 1);
    }
#endif
    return Usage();
}
