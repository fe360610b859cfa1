// The numbers of the progress display and the space test: the bar total
// read from the script, the right-aligned percentage (also above 100), the
// colour width, and which destinations pass the space test.

#include "installer/FreeSpace.h"
#include "installer/Progress.h"
#include "tests/installer/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Percentage()
{
    char text[32];
    FormatPercentage(text, sizeof text);
    return text;
}

TEST(ProgressTest, ThePercentageIsRightAlignedInThreePlacesAndMayPass100)
{
    ResetProgress();
    EXPECT_EQ(Percentage(), "  0% done") << "before copying begins";
    BarTotal = 200;
    const struct {
        int add;
        const char* text;
        int width;  // of a 528-pixel logo
    } steps[] = {
        {1, "  1% done", 3},       // 0.5 rounds away from zero
        {19, " 10% done", 53},
        {180, "100% done", 528},
        {50, "125% done", 660},   // more counted than the bar total
        {-150, " 50% done", 264}, // a taken-back file lowers it again
    };
    for (const auto& step : steps) {
        AddProgress(step.add);
        EXPECT_EQ(Percentage(), step.text) << "after adding " << step.add;
        EXPECT_EQ(FilledWidth(528), step.width) << "after adding " << step.add;
    }
}

TEST(ProgressTest, ABarTotalOfZeroShowsNothingRatherThanAnError)
{
    ResetProgress();
    BarTotal = 0;
    AddProgress(40);
    EXPECT_EQ(Percentage(), "  0% done");
    EXPECT_EQ(FilledWidth(528), 0);
}

TEST(ProgressTest, TheProgressTotalWrapsIn16Bits)
{
    ResetProgress();
    AddProgress(32767);
    AddProgress(1);
    EXPECT_EQ(ProgressTotal, -32768);
}

class ScriptNumbersTest : public EngineTest {};

TEST_F(ScriptNumbersTest, TheBarTotalIsReadAsSignedBytesRoundedToKilobytesIn16Bits)
{
    const struct {
        const char* maxbar;  // null: no key at all
        int kilobytes;
    } rows[] = {
        {nullptr, 0},
        {"511", 0},
        {"512", 1},
        {"1048576", 1024},
        {"-4096", -3},          // (-4096 + 512) / 1024 truncates toward zero
        {"2000000xyz", 1953},   // digits end at the first other character
        {"67108864", 0},        // 65536 kilobytes wrap to 0 in 16 bits
        {"40000000", -26473},   // 39063 kilobytes read as a negative total
        {"abc", 0},
    };
    for (const auto& row : rows) {
        std::string script = "[needed.space]\n";
        if (row.maxbar) {
            script += std::string("maxbar = ") + row.maxbar + "\n";
        }
        Script(script);
        EXPECT_EQ(BarTotalFromScript(), row.kilobytes) << (row.maxbar ? row.maxbar : "(missing)");
    }
}

TEST_F(ScriptNumbersTest, TheTwoNumberReadingsDifferOnSignsAndBlanks)
{
    EXPECT_EQ(LeadingDigits("500000;x"), 500000);
    EXPECT_EQ(LeadingDigits("-5"), 0);
    EXPECT_EQ(LeadingDigits(" 5"), 0);
    EXPECT_EQ(SignedNumber(" \t-5k"), -5);
    EXPECT_EQ(SignedNumber("+7"), 7);
    EXPECT_EQ(LeadingDigits("4294967297"), 1) << "wraps in 32 bits";
}

TEST_F(ScriptNumbersTest, TheSpaceTestLooksAtTheDestinationsDrive)
{
    const struct {
        const char* minspace;
        const char* destination;
        bool enough;
    } rows[] = {
        {"0", "D:\\PIPWIK", true},
        {"1000", "D:\\PIPWIK", true},
        {"1000", "Q:\\PIPWIK", false},  // a drive that is not mapped
        {"0", "\\PIPWIK", false},       // no drive letter: no valid drive
        {"0", "", false},
        {"0", "PIPWIK", false},         // a bare name names drive P:, not mapped here
        {"0", "Z:\\TMP\\PIPWIK", false},  // the host's root is not installed to
    };
    for (const auto& row : rows) {
        Script(std::string("[needed.space]\nminspace=") + row.minspace + "\n");
        CopyText(DestinationDir, sizeof DestinationDir, row.destination);
        EXPECT_EQ(CheckFreeSpace(), row.enough) << row.destination << " needing " << row.minspace;
    }
}

}  // namespace
