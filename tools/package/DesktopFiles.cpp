// pw_desktop_files: the desktop entry, the MIME type and the icons of the
// game for a package, written by the same code that registers the game for
// one user at every start, so that the two never differ.
//
//   pw_desktop_files OUTDIR PROGRAM ICON DOCICON ICON16 DOCICON16 [ICON64 DOCICON64]
//
// OUTDIR receives applications/, mime/packages/ and icons/hicolor/;
// PROGRAM is where the package puts the game (/usr/bin/pipwik).

#include "platform/shell/FileTypeRegistration.h"

#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 7 && argc != 9) {
        std::fputs("usage: pw_desktop_files OUTDIR PROGRAM ICON DOCICON ICON16 DOCICON16 [ICON64 DOCICON64]\n",
                   stderr);
        return 2;
    }
    tansy::FileTypeRegistration reg;
    // The game's document strings and its menu comment.
    reg.typeId = "Pipwik.Document";
    reg.typeName = "Pipwik Document";
    reg.extension = ".PWK";
    reg.appName = "Pipwik";
    reg.comment = "Connect the dots and open Pipwik Document files";
    reg.programPath = argv[2];
    reg.appIcon = QImage(QString::fromLocal8Bit(argv[3]));
    reg.documentIcon = QImage(QString::fromLocal8Bit(argv[4]));
    reg.appIconSmall = QImage(QString::fromLocal8Bit(argv[5]));
    reg.documentIconSmall = QImage(QString::fromLocal8Bit(argv[6]));
    // The icons drawn at twice the detail, for doubled screens.
    if (argc == 9) {
        reg.appIconLarge = QImage(QString::fromLocal8Bit(argv[7]));
        reg.documentIconLarge = QImage(QString::fromLocal8Bit(argv[8]));
    }
    if (reg.appIcon.isNull() || reg.documentIcon.isNull() || reg.appIconSmall.isNull() ||
        reg.documentIconSmall.isNull() || (argc == 9 && (reg.appIconLarge.isNull() || reg.documentIconLarge.isNull()))) {
        std::fputs("pw_desktop_files: an icon could not be read\n", stderr);
        return 1;
    }
    if (tansy::RegisterFileType(reg, argv[1], false) < 0) {
        std::fprintf(stderr, "pw_desktop_files: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
