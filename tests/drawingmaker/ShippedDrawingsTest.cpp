// The drawings that ship with the game: enough of them, playable by a small
// child, their labels clear of the lines, and made from the SVG pictures
// beside them as they are now.

#include "tests/drawingmaker/InkCheck.h"
#include "tools/drawingmaker/DrawingMaker.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> ShippedDrawings()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(PW_DRAWINGS_DIR)) {
        if (entry.path().extension() == ".PWK") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool HasCurves(const CdotsDoc& doc)
{
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        if (doc.GetDot(i)->m_curved) {
            return true;
        }
    }
    return false;
}

TEST(ShippedDrawings, AreEnoughAndVaried)
{
    const auto files = ShippedDrawings();
    ASSERT_GE(files.size(), 6u);
    int withTwoChains = 0;
    int withCurves = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto doc = makertest::LoadDrawing(file.string());
        ASSERT_TRUE(doc);
        EXPECT_GE(doc->GetDotCount(), 10);
        EXPECT_LE(doc->GetDotCount(), 40);
        ASSERT_TRUE(doc->m_pPicture);
        withTwoChains += makertest::ChainCount(*doc) >= 2 ? 1 : 0;
        withCurves += HasCurves(*doc) ? 1 : 0;
    }
    EXPECT_GE(withTwoChains, 1);
    EXPECT_GE(withCurves, 1);
}

TEST(ShippedDrawings, LabelsLeaveEveryLineAndDotClear)
{
    for (const auto& file : ShippedDrawings()) {
        SCOPED_TRACE(file.filename().string());
        const auto doc = makertest::LoadDrawing(file.string());
        ASSERT_TRUE(doc);
        EXPECT_EQ(makertest::LabelInkOnLinesAndDots(*doc, kLabelNumbers), 0);
        EXPECT_EQ(makertest::LabelInkOnLinesAndDots(*doc, kLabelLetters), 0);
    }
}

TEST(ShippedDrawings, AreMadeFromTheirPicturesAsTheyAreNow)
{
    for (const auto& file : ShippedDrawings()) {
        SCOPED_TRACE(file.filename().string());
        const std::filesystem::path svgPath = file.parent_path() / "svg" / (file.stem().string() + ".svg");
        QFile svg(QString::fromStdString(svgPath.string()));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << svgPath;
        CdotsDoc fresh;
        std::string error;
        ASSERT_TRUE(pwmaker::BuildDrawing(svg.readAll(), pwmaker::CMakeOptions{}, fresh, error)) << error;
        const auto shipped = makertest::LoadDrawing(file.string());
        ASSERT_TRUE(shipped);
        ASSERT_EQ(shipped->GetDotCount(), fresh.GetDotCount()) << "run drawings/make-drawings.sh";
        for (int i = 0; i < fresh.GetDotCount(); ++i) {
            const CDot& a = *shipped->GetDot(i);
            const CDot& b = *fresh.GetDot(i);
            EXPECT_TRUE(a.m_number == b.m_number && a.m_pos == b.m_pos && a.m_curved == b.m_curved &&
                        a.m_ctrl1 == b.m_ctrl1 && a.m_ctrl2 == b.m_ctrl2 && a.m_labelLocation == b.m_labelLocation &&
                        a.m_radius == b.m_radius && a.m_color == b.m_color)
                << "dot " << i << " differs: run drawings/make-drawings.sh";
        }
        EXPECT_EQ(shipped->m_pPicture->Width(), fresh.m_pPicture->Width());
        EXPECT_EQ(shipped->m_pPicture->Height(), fresh.m_pPicture->Height());
    }
}

}  // namespace
