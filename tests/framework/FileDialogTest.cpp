// Filters of the file dialogs match names whatever their case, as the
// platform the game was written for matched them.

#include "platform/framework/FileDialog.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

// The pattern list is split at semicolons and each letter becomes a pair, so "B" turns into
// "[Bb]". "*.*" has no letters and stays as it is, and a trailing semicolon adds no empty pattern.
TEST(FileDialogTest, PatternsIgnoreCase)
{
    const struct {
        const char* patterns;
        std::vector<std::string> expected;
    } cases[] = {
        {"*.PWK", {"*.[Pp][Ww][Kk]"}},
        {"*.BMP;*.DIB", {"*.[Bb][Mm][Pp]", "*.[Dd][Ii][Bb]"}},
        {"*.*", {"*.*"}},
        {"*.GIF;", {"*.[Gg][Ii][Ff]"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaseInsensitivePatterns(c.patterns), c.expected) << c.patterns;
    }
}

TEST(FileDialogTest, APatternMatchesEverySpellingOfTheExtension)
{
    const auto patterns = CaseInsensitivePatterns("*.PWK");
    ASSERT_EQ(patterns.size(), 1U);
    // The converted expression is anchored at both ends, which is why "cat.pwkx" fails although it
    // contains a match; "pwk" fails for lack of a dot.
    const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(QString::fromStdString(patterns[0])));
    for (const char* name : {"cat.pwk", "CAT.PWK", "Cat.Pwk"}) {
        EXPECT_TRUE(glob.match(name).hasMatch()) << name;
    }
    for (const char* name : {"cat.pwkx", "cat.bmp", "pwk"}) {
        EXPECT_FALSE(glob.match(name).hasMatch()) << name;
    }
}

}  // namespace
