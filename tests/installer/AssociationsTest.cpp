// The two shell associations: exactly their keys and values, and a second
// run (or another program's subkeys) leaving one copy of each.

#include "installer/Associations.h"
#include "installer/InstallerState.h"
#include "platform/core/Paths.h"
#include "platform/win16/Registry.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace tansy;

namespace {

// Runs RegisterAssociations and reads the result back through the registry calls or straight from
// the registry file. Each test starts without a registry file and with DestinationDir set to
// C:\PIPWIK, the global from which the open commands are built. A key that cannot be read comes
// back as "<missing>", which keeps it apart from an empty value.
class AssociationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        MakeHostDirectories(WindowsDirectoryHost());
        std::remove(RegistryFilePath().c_str());
        CopyText(DestinationDir, sizeof DestinationDir, "C:\\PIPWIK");
    }

    static std::string Value(const char* key)
    {
        char value[128];
        LONG size = sizeof value;
        return RegQueryValue(HKEY_CLASSES_ROOT, key, value, &size) == ERROR_SUCCESS ? value : "<missing>";
    }
};

TEST_F(AssociationsTest, WritesBothTypesWithTheirCommands)
{
    RegisterAssociations();
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {".tno", "TNOrrin"},
        {"TNOrrin", "Tansy Orrin"},
        {"TNOrrin\\shell\\open\\command", "C:\\PIPWIK\\TNORRIN.EXE %1"},
        {".tnb", "TNBexel"},
        {"TNBexel", "Tansy Bexel"},
        {"TNBexel\\shell\\open\\command", "C:\\PIPWIK\\TNBEXEL.EXE %1"},
    };
    for (const auto& row : expected) {
        EXPECT_EQ(Value(row.key), row.value) << row.key;
    }
    EXPECT_EQ(Value(".pwk"), "<missing>") << "the game registers its own type itself";
}

TEST_F(AssociationsTest, ASecondRunLeavesOneCopyAndDropsForeignSubkeys)
{
    RegisterAssociations();
    const std::string once = pwtest::ReadFile(RegistryFilePath());
    // The length 9 is the 8 characters of the text plus its terminating zero. The key sits below
    // TNOrrin, so the second run can match the earlier file byte for byte only if it clears that
    // type's whole subtree before writing.
    RegSetValue(HKEY_CLASSES_ROOT, "TNOrrin\\shell\\print\\command", REG_SZ, "other %1", 9);

    RegisterAssociations();
    EXPECT_EQ(pwtest::ReadFile(RegistryFilePath()), once);
    EXPECT_EQ(Value("TNOrrin\\shell\\print\\command"), "<missing>");
}

TEST_F(AssociationsTest, ANewDestinationReplacesTheOldCommand)
{
    RegisterAssociations();
    // Only the global changes between the runs, so the second must overwrite the command that
    // already exists.
    CopyText(DestinationDir, sizeof DestinationDir, "D:\\GAMES");
    RegisterAssociations();
    EXPECT_EQ(Value("TNBexel\\shell\\open\\command"), "D:\\GAMES\\TNBEXEL.EXE %1");
}

}  // namespace
