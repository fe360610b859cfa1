// The registration database: keys made level by level, values read back,
// deletion of a whole subtree, names compared case-insensitively, and a
// file that is not ours left untouched.

#include "platform/win16/Registry.h"

#include "platform/core/Paths.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace tansy;

namespace {

class RegistryTest : public testing::Test {
protected:
    // The directory must exist before a test can write the file. Removing the file starts each
    // test with an empty database; that there may be none to remove does not matter.
    void SetUp() override
    {
        MakeHostDirectories(WindowsDirectoryHost());
        std::remove(RegistryFilePath().c_str());
    }

    // Turns a failure into text such as <error 2>, so that one comparison checks status and value
    // together. The word put in the buffer beforehand shows up if a call reports success without
    // writing a value.
    static std::string Query(const char* subKey)
    {
        char value[64] = "untouched";
        LONG size = sizeof value;
        const LONG status = RegQueryValue(HKEY_CLASSES_ROOT, subKey, value, &size);
        return status == ERROR_SUCCESS ? std::string(value) : "<error " + std::to_string(status) + ">";
    }
};

TEST_F(RegistryTest, KeysAreMadeLevelByLevelAndKeepTheirValues)
{
    HKEY shell = 0;
    HKEY open = 0;
    // One call makes both levels, Kind and shell. The next two go on from the handles, so the full
    // path ends up as Kind\shell\open\command.
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Kind\\shell", &shell), ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKey(shell, "open", &open), ERROR_SUCCESS);
    const char command[] = "C:\\APP\\APP.EXE %1";
    EXPECT_EQ(RegSetValue(open, "command", REG_SZ, command, sizeof command), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(open), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(shell), ERROR_SUCCESS);

    EXPECT_EQ(Query("kind\\SHELL\\open\\Command"), command);
    EXPECT_EQ(Query("Kind"), "") << "a key made on the way has no value yet";
    EXPECT_EQ(Query("Other"), "<error 2>");
}

TEST_F(RegistryTest, QueryReportsTheFullLengthAndCutsToTheBuffer)
{
    // The 9 counts the terminator, as do the sizes passed in the other tests.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Long", REG_SZ, "abcdefgh", 9), ERROR_SUCCESS);
    char value[4];
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Long", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "abc");
    // The size still tells the full length, 9, though the buffer took only three characters and a
    // terminator; that is how a caller learns that the value was cut.
    EXPECT_EQ(size, 9);
}

TEST_F(RegistryTest, DeletingAKeyTakesEverythingUnderItAndNothingElse)
{
    RegSetValue(HKEY_CLASSES_ROOT, "Kind", REG_SZ, "A kind", 7);
    RegSetValue(HKEY_CLASSES_ROOT, "Kind\\shell\\open\\command", REG_SZ, "x %1", 5);
    // This name begins with the letters of the deleted key but is not under it, so deletion must
    // compare whole levels and not just the start of the path.
    RegSetValue(HKEY_CLASSES_ROOT, "KindOfOther", REG_SZ, "kept", 5);
    ASSERT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "KIND"), ERROR_SUCCESS);
    EXPECT_EQ(Query("Kind"), "<error 2>");
    EXPECT_EQ(Query("Kind\\shell\\open\\command"), "<error 2>");
    EXPECT_EQ(Query("KindOfOther"), "kept");
    // The key is already gone, so a second deletion is an error and not a silent success.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Kind"), ERROR_BADKEY);
    EXPECT_NE(RegDeleteKey(HKEY_CLASSES_ROOT, ""), ERROR_SUCCESS) << "the root stays";
}

TEST_F(RegistryTest, ValuesWithLineBreaksAndTabsSurviveTheFile)
{
    // A tab or line break could be taken for a separator in the file, and %41 would come back as A
    // if percent signs were decoded without having been encoded.
    const std::string odd = "one\ttwo\nthree %41 100%";
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Odd\tname", REG_SZ, odd.c_str(), odd.size() + 1), ERROR_SUCCESS);
    // A second key shows that the odd one does not disturb its neighbours.
    RegSetValue(HKEY_CLASSES_ROOT, "After", REG_SZ, "b", 2);
    char value[64];
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "odd\tNAME", value, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(value), odd);
    EXPECT_EQ(Query("After"), "b");
}

TEST_F(RegistryTest, AFileThatIsNotOursIsNeitherReadNorReplaced)
{
    pwtest::WriteFile(RegistryFilePath(), "something else\n");
    // The write has to fail with an error, because going ahead would replace contents that the
    // database did not make.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Kind", REG_SZ, "x", 2), ERROR_BADDB);
    EXPECT_EQ(pwtest::ReadFile(RegistryFilePath()), "something else\n");
}

TEST_F(RegistryTest, ClosedOrUnknownHandlesAreRefused)
{
    HKEY key = 0;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Kind", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The key itself still exists; only the handle to it has ended.
    EXPECT_EQ(RegSetValue(key, "sub", REG_SZ, "x", 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(999), ERROR_INVALID_PARAMETER);
}

}  // namespace
