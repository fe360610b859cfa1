// Whether a session bus can be had, from the environment and the disk, as
// the bus library looks for one.
#include "platform/core/SessionBusSearch.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

using tansy::NoSessionBusCanBeHad;
using tansy::SessionBusClues;

// A runtime folder, a folder the library tries first and two folders of the
// path, all empty until a case puts something in them.
struct BusSearchFolders {
    pwtest::TempDir root;
    std::string runtime = root.File("run");
    std::string libraryFolder = root.File("bin");
    std::string pathA = root.File("a");
    std::string pathB = root.File("b");
    std::string path = pathA + ":" + pathB;

    BusSearchFolders()
    {
        for (const std::string& folder : {runtime, libraryFolder, pathA, pathB}) {
            std::filesystem::create_directories(folder);
        }
    }

    static void PutLauncher(const std::string& folder, mode_t mode)
    {
        const std::string launcher = folder + "/dbus-launch";
        pwtest::WriteFile(launcher, "#!/bin/sh\n");
        chmod(launcher.c_str(), mode);
    }

    bool NoBus(const char* address) const
    {
        return NoSessionBusCanBeHad(SessionBusClues{address, runtime.c_str(), path.c_str()}, libraryFolder);
    }
};

TEST(SessionBusSearch, OnlyASessionWithNoAddressNoUserBusAndNoLauncherHasNone)
{
    {
        const BusSearchFolders folders;
        EXPECT_TRUE(folders.NoBus(nullptr));
        // The library takes an empty address for none.
        EXPECT_TRUE(folders.NoBus(""));
        EXPECT_FALSE(folders.NoBus("unix:path=/run/user/1000/bus"));
    }
    {
        const BusSearchFolders folders;
        pwtest::WriteFile(folders.runtime + "/bus", "");
        EXPECT_FALSE(folders.NoBus(nullptr)) << "the user's bus";
    }
    for (const auto folder : {&BusSearchFolders::libraryFolder, &BusSearchFolders::pathB}) {
        const BusSearchFolders folders;
        BusSearchFolders::PutLauncher(folders.*folder, 0755);
        EXPECT_FALSE(folders.NoBus(nullptr)) << "a launcher in " << folders.*folder;
    }
    {
        const BusSearchFolders folders;
        BusSearchFolders::PutLauncher(folders.pathA, 0644);
        EXPECT_TRUE(folders.NoBus(nullptr)) << "a launcher that cannot be run";
    }
}

TEST(SessionBusSearch, WhereItCannotTellItCountsOnABus)
{
    const BusSearchFolders folders;
    EXPECT_FALSE(NoSessionBusCanBeHad(SessionBusClues{nullptr, folders.runtime.c_str(), nullptr},
                                      folders.libraryFolder))
        << "no path to search";
    if (geteuid() != 0) {
        // A runtime folder that cannot be looked into may hold the bus.
        chmod(folders.runtime.c_str(), 0);
        EXPECT_FALSE(folders.NoBus(nullptr));
        chmod(folders.runtime.c_str(), 0700);
    }
}

}  // namespace
