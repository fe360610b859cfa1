// The drawings that ship with the game: enough of them, in three levels,
// the letters and digits among them, sized for a laptop's screen, their
// labels clear of the lines, and made from their SVG pictures as they are now.

#include "tests/drawingmaker/InkCheck.h"
#include "tests/support/ShippedDrawings.h"
#include "tools/drawingmaker/DrawingMaker.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using pwtest::ShippedDrawings;

// Checks the finished drawing files as a set and one by one. Each file is loaded and judged by its
// dots: how many there are, their chains, colours and curves, and the ink of their labels. Each is
// then compared with a drawing built afresh from the SVG picture that has the same file stem, so a
// change to a picture's dots or to the maker shows up until the drawings are built again. The last
// test goes the other way, from the pictures to the drawings.
bool HasCurves(const CdotsDoc& doc)
{
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        if (doc.GetDot(i)->m_curved) {
            return true;
        }
    }
    return false;
}

// Goes by the file stem alone: a single character, such as A, or DIGIT and one more character,
// such as DIGIT7. Any other stem counts as a picture.
bool IsLetterOrDigit(const std::string& name)
{
    return name.size() == 1 || (name.size() == 6 && name.rfind("DIGIT", 0) == 0);
}

// Each chain in a colour of its own, so that two dots with the same number
// are told apart.
bool ChainsHaveTheirOwnColours(const CdotsDoc& doc)
{
    // Holds the colour of each chain's first dot, in order. A dot numbered 1 opens a chain, and
    // its colour must differ from those of all earlier chains, not just the last one.
    std::vector<tansy::COLORREF> starts;
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        const CDot& dot = *doc.GetDot(i);
        if (dot.m_number == 1) {
            if (std::find(starts.begin(), starts.end(), dot.m_color) != starts.end()) {
                return false;
            }
            starts.push_back(dot.m_color);
        } else if (dot.m_color != starts.back()) {
            // The last entry belongs to the chain being read, so a change of colour within a chain
            // fails here.
            return false;
        }
    }
    return true;
}

TEST(ShippedDrawings, AreEnoughInThreeLevelsWithLettersAndDigits)
{
    const auto files = ShippedDrawings();
    ASSERT_GE(files.size(), 50u);
    int pictures = 0;
    int withTwoChains = 0;
    int withCurves = 0;
    // The first array counts every drawing, the second leaves out letters and digits, so that
    // these cannot fill a level by themselves.
    int levels[3] = {};
    int picturesAtLevel[3] = {};
    std::vector<std::string> names;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto doc = makertest::LoadDrawing(file.string());
        ASSERT_TRUE(doc);
        names.push_back(file.stem().string());
        const int dots = doc->GetDotCount();
        EXPECT_GE(dots, 8);
        EXPECT_LE(dots, 70);
        // Up to 15 dots is the first level, 16 to 35 the second and 36 or more the third. The
        // bounds above don't stop the test, so a drawing outside them is still counted.
        const int level = dots <= 15 ? 0 : (dots <= 35 ? 1 : 2);
        ++levels[level];
        // Must stop the test when there is no picture, since the next lines reach through the
        // pointer.
        ASSERT_TRUE(doc->m_pPicture);
        // A maximised window on a 1366 x 768 screen shows it whole at 100 %.
        EXPECT_EQ(doc->m_pPicture->Width(), 1200);
        EXPECT_EQ(doc->m_pPicture->Height(), 640);
        EXPECT_TRUE(ChainsHaveTheirOwnColours(*doc));
        if (!IsLetterOrDigit(names.back())) {
            ++pictures;
            ++picturesAtLevel[level];
        }
        withTwoChains += makertest::ChainCount(*doc) >= 2 ? 1 : 0;
        withCurves += HasCurves(*doc) ? 1 : 0;
    }
    EXPECT_GE(pictures, 30);
    for (const std::string c : {"A", "M", "Z", "DIGIT0", "DIGIT9"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), c), names.end()) << c;
    }
    // 26 letters and 10 digits make 36. An exact count also catches a stem that is wrongly taken
    // for one of them.
    EXPECT_EQ(files.size() - static_cast<std::size_t>(pictures), 36u) << "A-Z and 0-9";
    for (int level = 0; level < 3; ++level) {
        EXPECT_GE(levels[level], 5) << "level " << level + 1;
        // Each level has pictures to join, not only letters and digits.
        EXPECT_GE(picturesAtLevel[level], 12) << "level " << level + 1;
    }
    EXPECT_GE(withTwoChains, 5);
    EXPECT_GE(withCurves, 20);
}

TEST(ShippedDrawings, LabelsLeaveEveryLineAndDotClear)
{
    for (const auto& file : ShippedDrawings()) {
        SCOPED_TRACE(file.filename().string());
        const auto doc = makertest::LoadDrawing(file.string());
        ASSERT_TRUE(doc);
        // Both label types are checked because numbers and letters put ink on different pixels,
        // while a dot stores a single label location that has to suit both.
        EXPECT_EQ(makertest::LabelInkOnLinesAndDots(*doc, kLabelNumbers), 0);
        EXPECT_EQ(makertest::LabelInkOnLinesAndDots(*doc, kLabelLetters), 0);
    }
}

TEST(ShippedDrawings, AreMadeFromTheirPicturesAsTheyAreNow)
{
    for (const auto& file : ShippedDrawings()) {
        SCOPED_TRACE(file.filename().string());
        const std::filesystem::path svgPath = std::filesystem::path(PW_PICTURES_DIR) / (file.stem().string() + ".svg");
        QFile svg(QString::fromStdString(svgPath.string()));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << svgPath;
        CdotsDoc fresh;
        std::string error;
        // Built with default options, so a drawing made with others, another radius for example,
        // would be reported as different.
        ASSERT_TRUE(pwmaker::BuildDrawing(svg.readAll(), pwmaker::CMakeOptions{}, fresh, error)) << error;
        const auto shipped = makertest::LoadDrawing(file.string());
        ASSERT_TRUE(shipped);
        // Stops on unequal counts, because the loop uses the same index for both drawings.
        ASSERT_EQ(shipped->GetDotCount(), fresh.GetDotCount()) << "build the drawings target";
        for (int i = 0; i < fresh.GetDotCount(); ++i) {
            const CDot& a = *shipped->GetDot(i);
            const CDot& b = *fresh.GetDot(i);
            // Compared exactly, label locations included: a change in how labels are placed calls
            // for new drawings even when no dot has moved.
            EXPECT_TRUE(a.m_number == b.m_number && a.m_pos == b.m_pos && a.m_curved == b.m_curved &&
                        a.m_ctrl1 == b.m_ctrl1 && a.m_ctrl2 == b.m_ctrl2 && a.m_labelLocation == b.m_labelLocation &&
                        a.m_radius == b.m_radius && a.m_color == b.m_color)
                << "dot " << i << " differs: build the drawings target";
        }
        // Of the two background pictures only the sizes are compared, not the pixels.
        EXPECT_EQ(shipped->m_pPicture->Width(), fresh.m_pPicture->Width());
        EXPECT_EQ(shipped->m_pPicture->Height(), fresh.m_pPicture->Height());
    }
}

}  // namespace

// The tests above start from the drawings and so cannot notice a picture that has none. This one
// starts from the SVG files, and goes on after a miss so that one run names every missing drawing.
TEST(ShippedDrawings, EveryPictureHasItsDrawing)
{
    for (const auto& entry : std::filesystem::directory_iterator(PW_PICTURES_DIR)) {
        if (entry.path().extension() == ".svg") {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PW_DRAWINGS_DIR) / (entry.path().stem().string() + ".PWK")))
                << entry.path().filename();
        }
    }
}
