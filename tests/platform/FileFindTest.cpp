/*
 * Checks DOS wildcard matching on bare strings, then a directory listing that filters real files
 * in a temporary folder with the same kind of pattern.
 */
#include "platform/core/FileFind.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileFind, MatchesDosWildcardsIgnoringCase)
{
    // "?" takes exactly one character, so "?b.GIF" fits "ab.gif" but not "abc.gif". "*" may take
    // nothing, as for ".pwk", and "*.*" fits even "readme", which has no dot.
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } const cases[] = {
        {"cat.pwk", "*.PWK", true},   {"CAT.PWK", "*.PWK", true},   {"Cat.Pwk", "*.pwk", true},
        {"cat.pwkx", "*.PWK", false}, {"catpwk", "*.PWK", false},   {".pwk", "*.PWK", true},
        {"a.b.pwk", "*.PWK", true},   {"readme", "*.*", true},      {"x.txt", "*.*", true},
        {"ab.gif", "?b.GIF", true},   {"abc.gif", "?b.GIF", false}, {"a", "*", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tansy::MatchesDosPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST(FileFind, ListsMatchingRegularFilesInAFixedOrder)
{
    pwtest::TempDir dir;
    for (const char* name : {"b.PWK", "A.pwk", "c.pwk", "notes.txt"}) {
        pwtest::WriteFile(dir.File(name), "x");
    }
    // A folder whose name fits the pattern must still be left out of the list.
    std::filesystem::create_directory(dir.File("dir.pwk"));
    const auto names = tansy::FindFiles(dir.Path(), "*.PWK");
    // The exact comparison needs a sorted result, since the file system promises no order of its
    // own.
    EXPECT_EQ(names, (std::vector<std::string>{"A.pwk", "b.PWK", "c.pwk"}));
    EXPECT_TRUE(tansy::FindFiles(dir.File("missing"), "*.PWK").empty());
}

}  // namespace
