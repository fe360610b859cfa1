// A drawing read at start comes with its large picture's rows still to be
// read: the view paints the hidden picture's dots without waiting, begins
// the rows, shows the picture once they are there, and tells the user when
// the file could not give them.
#include "tests/support/DialogRecorders.h"
#include "tests/support/TestEnvironment.h"
#include "tests/view/ViewFixture.h"

#include "model/EarlyDrawingRead.h"
#include "platform/core/ParallelRows.h"

#include <chrono>
#include <filesystem>
#include <thread>

using viewtest::CViewFixture;

namespace {

constexpr int kWidth = 1031;
constexpr int kHeight = 1019;

class CLatePictureTest : public CViewFixture {
protected:
    void SetUp() override
    {
        if (RowBandCount(kHeight, std::size_t{kWidth} * kHeight) <= 1) {
            GTEST_SKIP() << "one core: pictures are read at once here";
        }
        CdotsDoc drawing;
        drawing.AddDot(tansy::POINT{10, 10}, 100);
        drawing.m_pPicture = std::make_unique<tansy::CBitmap>(kWidth, kHeight, viewtest::kRed);
        ASSERT_TRUE(drawing.OnSaveDocument(m_path)) << drawing.GetLastError();
        m_early = std::make_unique<CEarlyDrawingRead>(m_path);
        m_doc.UseEarlyRead(m_early.get());
        ASSERT_TRUE(m_doc.OnOpenDocument(m_path));
        ASSERT_TRUE(m_doc.PictureRowsPending());
    }

    // Paints, which begins the rows, and lets them arrive.
    void PaintUntilTheRowsAreRead()
    {
        Settle();
        for (int i = 0; i < 2000 && m_doc.PictureRowsPending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(m_doc.PictureRowsPending());
    }

    // The colour in the middle of the view once create mode shows the picture.
    QRgb ShownPicture()
    {
        m_doc.OnCreateModeDotLayout();
        View().Invalidate();
        Settle();
        return Pixels().pixel(Pixels().width() / 2, Pixels().height() / 2);
    }

    pwtest::TempDir m_dir;
    std::string m_path = m_dir.File("late.pwk");
    std::unique_ptr<CEarlyDrawingRead> m_early;
};

TEST_F(CLatePictureTest, TheHiddenPicturesFirstPaintWaitsForNoRowsAndThePictureShowsOnceRead)
{
    Settle();
    EXPECT_EQ(m_doc.m_pZoomedPicture, nullptr);  // not made while the rows are on their way
    PaintUntilTheRowsAreRead();
    EXPECT_EQ(ShownPicture(), viewtest::kRed);
    EXPECT_TRUE(m_doc.TakePictureLossMessage().empty());
}

TEST_F(CLatePictureTest, RowsOfAFileWrittenOverMeanwhileAreToldOfOnceAndShowWhite)
{
    const auto before = std::filesystem::last_write_time(m_path);
    std::string other = pwtest::ReadFile(m_path);
    other[other.size() - 7] ^= 0x11;
    pwtest::WriteFile(m_path, other);
    std::filesystem::last_write_time(m_path, before + std::chrono::seconds(1));

    pwtest::CBoxRecorder boxes;
    PaintUntilTheRowsAreRead();
    View().Invalidate();
    Settle();  // the paint after the rows finds them lost
    View().OnTimer(CdotsView::kPictureLossTimer);
    View().OnTimer(CdotsView::kPictureLossTimer);
    ASSERT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_EQ(boxes.m_boxes[0].text, "An unexpected error occurred while reading " + m_path + ".");
    EXPECT_EQ(ShownPicture(), viewtest::kWhite);
}

}  // namespace
