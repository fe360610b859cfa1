// The folder of the drawings that come with the game: beside the program in
// a build, in the package's share folder when installed.

#include "applogic/DrawingsFolder.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

TEST(DrawingsFolder, BesideTheProgramFirstThenThePackagesShareFolder)
{
    namespace fs = std::filesystem;
    pwtest::TempDir root;
    const std::string bin = root.File("usr/bin");
    fs::create_directories(bin);
    EXPECT_EQ(ShippedDrawingsFolder(bin), "") << "neither folder exists";

    fs::create_directories(root.File("usr/share/pipwik/drawings"));
    EXPECT_EQ(ShippedDrawingsFolder(bin), fs::weakly_canonical(root.File("usr/share/pipwik/drawings")).string());

    fs::create_directories(bin + "/drawings");
    EXPECT_EQ(ShippedDrawingsFolder(bin), fs::weakly_canonical(bin + "/drawings").string());

    EXPECT_EQ(ShippedDrawingsFolder(""), "");
}

}  // namespace
