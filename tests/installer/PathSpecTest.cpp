// Path specifications of the script and the small path helpers.

#include "installer/PathSpec.h"
#include "tests/installer/EngineFixture.h"

#include <string>

namespace {

// A separator goes in only where needed: not after "A:", and not after a trailing slash of either
// kind. A disk prefix such as "0:" and leading "." parts are dropped from the relative path, and
// if nothing remains the directory stays unchanged.
TEST(PathHelpers, AppendPath)
{
    struct {
        const char* dir;
        const char* relative;
        const char* result;
    } const cases[] = {
        {"C:\\PIPWIK", "SUB", "C:\\PIPWIK\\SUB"},
        {"A:\\", "DISK2", "A:\\DISK2"},
        {"A:", "X", "A:X"},
        {"C:/P/", "X", "C:/P/X"},
        {"C:\\P", "0:SUB", "C:\\P\\SUB"},
        {"C:\\P", ".\\./SUB", "C:\\P\\SUB"},
        {"C:\\P", ".", "C:\\P"},
        {"C:\\P", "", "C:\\P"},
        {"C:\\P", ".\\", "C:\\P"},
        {"C:\\P", "2:", "C:\\P"},
        {"", "SUB", "SUB"},
    };
    for (const auto& c : cases) {
        char dir[kPathSize];
        CopyText(dir, sizeof dir, c.dir);
        AppendPath(dir, sizeof dir, c.relative);
        EXPECT_STREQ(dir, c.result) << c.dir << " + " << c.relative;
    }
    // Eight bytes hold the four characters of "C:\P", a separator, "LO" and the closing zero, so
    // the name is cut to fit.
    char small[8] = "C:\\P";
    AppendPath(small, sizeof small, "LONGNAME");
    EXPECT_STREQ(small, "C:\\P\\LO");
}

// The name begins after the last separator or colon. The directory loses its final separator
// unless that marks a root: "A:\DISK2\FOO" gives "A:\DISK2", but "A:\FOO" keeps "A:\".
TEST(PathHelpers, FileAndDirectoryParts)
{
    struct {
        const char* path;
        const char* name;
        const char* directory;
    } const cases[] = {
        {"A:\\FOO.EXE", "FOO.EXE", "A:\\"},
        {"A:\\DISK2\\FOO", "FOO", "A:\\DISK2"},
        {"\\FOO", "FOO", "\\"},
        {"A:FOO", "FOO", "A:"},
        {"FOO", "FOO", ""},
        {"DIR/SUB/F", "F", "DIR/SUB"},
        {"A:\\DIR\\", "", "A:\\DIR"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(FileNamePart(c.path), c.name) << c.path;
        // DirectoryPart shortens its argument in place, so it gets a writable copy.
        char path[kPathSize];
        CopyText(path, sizeof path, c.path);
        DirectoryPart(path);
        EXPECT_STREQ(path, c.directory) << c.path;
    }
}

class ResolveTest : public EngineTest {};

TEST_F(ResolveTest, Specifications)
{
    // Disk folders cover the different forms: "." and ".\DISK2" are taken from the source root,
    // "C:\ABS" replaces it, an empty one means the root itself, and "DISK5" without a leading dot
    // is used as it stands.
    Script("[disks]\n1=.,\"Disk 1\"\n2=.\\DISK2,\"Disk 2\"\n3=C:\\ABS\n4=,\"no place\"\n5=DISK5\n");
    struct {
        const char* root;
        const char* spec;
        const char* path;
    } const cases[] = {
        {"A:\\", "1:FOO", "A:\\FOO"},
        {"A:\\", "1:", "A:\\"},
        {"A:\\", "2:FOO", "A:\\DISK2\\FOO"},
        {"A:\\disk2", "2:FOO", "A:\\disk2\\FOO"},  // the root already names the folder
        {"A:\\", "3:SUB\\FOO", "C:\\ABS\\SUB\\FOO"},
        {"A:\\", "4:FOO", "A:\\FOO"},
        {"A:\\", "5:FOO", "DISK5\\FOO"},
        {"A:\\", "0:SUB", "D:\\PIPWIK\\SUB"},
        {"A:\\", "0:", "D:\\PIPWIK"},
        {"A:\\", "C:\\LITERAL", "C:\\LITERAL"},
        {"A:\\", "9:X", "9:X"},
        {"A:\\", "SYSTEM", "C:\\WINDOWS\\SYSTEM"},
        {"A:\\", "system", "system"},
        {"A:\\", "SYSTEM\\X", "SYSTEM\\X"},
    };
    // Only the source root changes between rows; "0:" follows the destination from SetUp. A number
    // without an entry, as in "9:X", leaves the text alone, and SYSTEM is replaced only when it is
    // the whole specification in capitals.
    for (const auto& c : cases) {
        CopyText(SourceRoot, sizeof SourceRoot, c.root);
        char path[kPathSize];
        ResolvePathSpec(c.spec, path, sizeof path);
        EXPECT_STREQ(path, c.path) << c.spec << " from " << c.root;
    }
    char dir[kPathSize];
    // Disk 7 has no entry and fails, while 0 succeeds without one because it stands for the
    // destination.
    EXPECT_FALSE(DiskDirectory('7', dir, sizeof dir));
    EXPECT_TRUE(DiskDirectory('0', dir, sizeof dir));
    EXPECT_STREQ(dir, "D:\\PIPWIK");
}

}  // namespace
