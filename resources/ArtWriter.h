#pragma once
// What the game's and the installer's art makers share: each draws its
// images with Qt and writes them as PNG files into the folder named on its
// command line, beside their sources, where the resource system takes them.

#include <QImage>

#include <functional>
#include <vector>

namespace pwartmaker {

// One file of artwork: its name in the folder and how it is drawn.
struct ArtFile {
    const char* name;
    std::function<QImage()> draw;
};

// The whole program of an art maker: "MAKER FOLDER" writes every file into
// FOLDER. Returns the exit code: 0, 1 when a file could not be written, 2
// for a wrong command line.
int WriteArt(int argc, char** argv, const std::vector<ArtFile>& files);

}  // namespace pwartmaker
