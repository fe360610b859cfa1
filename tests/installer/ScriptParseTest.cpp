// The parsed form of setup scripts, byte for byte, and the lookups on it.

#include "installer/SetupScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills the global SetupScript that Block and the lookups read, so each call replaces the script
// before it.
void Parse(const std::string& text)
{
    ASSERT_TRUE(ParseScriptText(text.data(), text.size()));
}

// Copied by range because the block holds zero bytes, at which a plain C string would end.
std::string Block()
{
    return std::string(SetupScript.begin(), SetupScript.end());
}

std::string Value(const char* section, const char* key)
{
    char out[kValueSize];
    return GetScriptString(section, key, out, sizeof out) ? std::string(out) : std::string("<none>");
}

std::string Dotted(const char* name)
{
    char out[kValueSize];
    return LookupDottedName(name, out, sizeof out) ? std::string(out) : std::string("<none>");
}

// The length is given because the text starts with a zero byte and would otherwise come out empty.
// The first zero closes the last entry, the second is an empty entry, and 0x1A ends the block.
const std::string kEnd("\0\0\x1A", 3);

// Both texts are std::string so that they can carry zero bytes; the expected blocks use the s
// suffix for the same reason.
struct ParseCase {
    const char* what;
    std::string text;
    std::string block;
};

class ParseRules : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseRules, GiveTheBlock)
{
    Parse(GetParam().text);
    EXPECT_EQ(Block(), GetParam().block) << GetParam().what;
}

using namespace std::string_literals;

// Entries are separated by one zero byte, and a header after the first gets an empty entry before
// it, which is how a section's end can be recognised. A semicolon starts a comment even inside
// quotes. The comment runs to a CR or LF, but a CR does not end the entry: "a=1;x", CR, "b"
// becomes "a=1b". Tests are named by index because the descriptions contain blanks, which test
// names may not.
INSTANTIATE_TEST_SUITE_P(
    Script, ParseRules,
    testing::Values(ParseCase{"empty file", "", kEnd},
                    ParseCase{"blanks vanish outside quotes", "key = a b\n", "key=ab"s + kEnd},
                    ParseCase{"quotes keep blanks and stay", "k=\"a b\"\n", "k=\"a b\""s + kEnd},
                    ParseCase{"CR dropped, LF ends the entry", "a=1\r\nb=2\r\n", "a=1\0b=2"s + kEnd},
                    ParseCase{"blank and comment lines give nothing", "a=1\n\n  \n; note\nb=2\n", "a=1\0b=2"s + kEnd},
                    ParseCase{"empty entry before a later header", "[x]\na=1\n[y]\nb=2\n",
                              "[x]\0a=1\0\0[y]\0b=2"s + kEnd},
                    ParseCase{"comment after a value", "minspace=500000 ; bytes\n", "minspace=500000"s + kEnd},
                    ParseCase{"comment inside quotes", "d=\"a;b\"\n", "d=\"a"s + kEnd},
                    ParseCase{"LF clears an open quote", "a=\"x\nb = 2\n", "a=\"x\0b=2"s + kEnd},
                    ParseCase{"last character lost without a line break", "a=12", "a=1"s + kEnd},
                    ParseCase{"nothing lost before the end-of-file byte", "a=12\x1A", "a=12"s + kEnd},
                    ParseCase{"zero and 0x1A inside are copied", "a\x1A"s + "b\0c\n"s, "a\x1A"s + "b\0c"s + kEnd},
                    ParseCase{"comment up to a CR", "a=1;x\rb\n", "a=1b"s + kEnd}),
    [](const testing::TestParamInfo<ParseCase>& param) { return "case" + std::to_string(param.index); });

// Mixes the awkward forms on purpose: capitals and blanks in names, a section name containing a
// dot, a section without lines, and a second [data] whose defdir must stay hidden behind the
// first.
const char* const kScript = "; Pipwik setup\n"
                            "[data]\n"
                            "DefDir = C:\\PIPWIK\n"
                            "title = \"Pipwik Deluxe\"\n"
                            "words = Pipwik Deluxe\n"
                            "[ Needed.Space ]\n"
                            "minspace=500000 ; at least\n"
                            "maxbar = 1200000\n"
                            "[empty]\n"
                            "[disks]\n"
                            "1 = .,\"Pipwik Disk 1\"\n"
                            "2=.\\DISK2,\"Pipwik Disk 2\"\n"
                            "[dialog]\n"
                            "caption=\"Pipwik Setup\"\n"
                            "[data]\n"
                            "defdir=D:\\SECOND\n";

// Names match in any case but only in full, so neither "defdi" nor "defdirx" finds "DefDir".
// Quotes around a whole value come off and protect its blanks, while the unquoted words run
// together as "PipwikDeluxe". Quotes around only part of a value stay, for GetField to deal with
// later.
TEST(ScriptLookup, KeysAndValues)
{
    Parse(kScript);
    struct {
        const char* section;
        const char* key;
        const char* value;
    } const cases[] = {
        {"data", "defdir", "C:\\PIPWIK"},
        {"DATA", "DEFDIR", "C:\\PIPWIK"},
        {"data", "defdirx", "<none>"},
        {"data", "defdi", "<none>"},
        {"data", "title", "Pipwik Deluxe"},
        {"data", "words", "PipwikDeluxe"},
        {"needed.space", "minspace", "500000"},
        {"needed.space", "maxbar", "1200000"},
        {"disks", "1", ".,\"Pipwik Disk 1\""},
        {"disks", "2", ".\\DISK2,\"Pipwik Disk 2\""},
        {"disks", "3", "<none>"},
        {"nosuch", "defdir", "<none>"},
        {"empty", "x", "<none>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.section, c.key), c.value) << c.section << "." << c.key;
    }
}

// FindSection gives the first line after the header, so a section without lines yields null just
// as a missing one does.
TEST(ScriptLookup, Sections)
{
    Parse(kScript);
    EXPECT_EQ(FindSection("empty"), nullptr);
    EXPECT_EQ(FindSection("nosuch"), nullptr);
    // Counting from null is allowed and gives 0, so callers need not test for an empty section
    // first.
    EXPECT_EQ(CountScriptLines(FindSection("empty")), 0);
    const ScriptLine data = FindSection("data");
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data, "DefDir=C:\\PIPWIK");
    // DefDir, title and words; the later [data] adds nothing to the count.
    EXPECT_EQ(CountScriptLines(data), 3);
    EXPECT_STREQ(NextScriptLine(data), "title=\"Pipwik Deluxe\"");
    EXPECT_EQ(CountScriptLines(FindSection("dialog")), 1);
    // Null marks the end of the section, although another header follows in the block.
    EXPECT_EQ(NextScriptLine(FindSection("dialog")), nullptr);
    // Only the text up to ']' counts, and the first of two headers wins.
    EXPECT_EQ(FindSection("data]"), nullptr);
    EXPECT_EQ(FindSection("dat"), nullptr);
}

TEST(ScriptLookup, DottedNames)
{
    Parse(kScript);
    // The name splits at its last dot, into section "needed.space" and key "maxbar". Splitting at
    // the first would look for a section called "needed".
    EXPECT_EQ(Dotted("needed.space.maxbar"), "1200000");
    EXPECT_EQ(Dotted("data.defdir"), "C:\\PIPWIK");
    EXPECT_EQ(Dotted("dialog.caption"), "Pipwik Setup");
    EXPECT_EQ(Dotted("Click Continue to begin the installation."), "<none>");
    EXPECT_EQ(Dotted("no dot here"), "<none>");

    char buffer[kValueSize] = "dialog.caption";
    // Name and result may share one buffer, so the lookup has to finish with the name before
    // writing the value over it.
    EXPECT_TRUE(LookupDottedName(buffer, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Pipwik Setup");
    char missing[kValueSize] = "Click Continue.";
    // Failure empties the buffer, so a caller that wants to fall back on the original text must
    // keep its own copy.
    EXPECT_FALSE(LookupDottedName(missing, missing, sizeof missing));
    EXPECT_STREQ(missing, "");
}

TEST(ScriptLookup, LongValuesAreCut)
{
    Parse("[s]\nk=" + std::string(300, 'x') + "\n");
    char small[8];
    // A cut value still counts as found: seven characters and the closing zero fill the eight
    // bytes.
    EXPECT_TRUE(GetScriptString("s", "k", small, sizeof small));
    EXPECT_EQ(std::string(small), std::string(7, 'x'));
}

TEST(ScriptLookup, EndOfFileByteEndsTheSectionSearch)
{
    // The parser copies 0x1A and what follows into the block, yet the lookup stops there, so [b]
    // is present but cannot be found.
    Parse("[a]\nk=1\n\x1A[b]\nk=2\n");
    EXPECT_EQ(Value("a", "k"), "1");
    EXPECT_EQ(FindSection("b"), nullptr);
}

TEST(ScriptLookup, NamesWithBlanksNeverReadAcrossEntries)
{
    // With the bit rule a blank equals a zero byte; the entry's end must
    // still stop the comparison.
    Parse("[ab\n]\nk=1\n");
    // The line break splits the header into the entries "[ab" and "]". If the blank in "ab " were
    // allowed to match the zero between them, the ']' of the next entry would complete a false
    // match.
    EXPECT_EQ(FindSection("ab "), nullptr);
    EXPECT_EQ(Dotted("ab .k"), "<none>");
}

}  // namespace
