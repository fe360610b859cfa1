// Printing: the page mapping that OnDraw sets up on a printing context
// (margins, fit, proportions, no rubber band), and the print flow with its
// dialog, a PDF file, a cancelled dialog and a printer that fails.
#include "tests/model/ModelFixtures.h"
#include "tests/support/DialogRecorders.h"
#include "tests/view/ViewFixture.h"

#include "platform/framework/Print.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>

using namespace tansy;
using viewtest::CViewFixture;
using viewtest::kRed;
using viewtest::kWhite;

namespace {

// A page of 850 x 1100 dots at 100 dots per inch.
QImage Page()
{
    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(0xFFFFFFFFU);
    const int dotsPerMetre = static_cast<int>(std::lround(100 / 0.0254));
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    return page;
}

struct CPrintFixture : CViewFixture {
    CPrintFixture()
    {
        SetPicture(320, 200);  // red
        pwtest::SetDots(m_doc, "1@40,50 2@280,50 3@280,150");
    }
    ~CPrintFixture() override { SetPrintDialogRunner({}); }

    QImage PrintOnPage()
    {
        QImage page = Page();
        {
            CPainterDC dc(page);
            dc.SetPrinting(true);
            View().OnPrepareDC(&dc);
            View().OnDraw(&dc);
        }
        return page;
    }

    pwtest::CBoxRecorder m_boxes;
};

TEST_F(CPrintFixture, TheDrawingFillsThePageWidthBelowAnInchWithHalfAnInchLeft)
{
    m_doc.m_mode = kModeDotLayout;
    const QImage page = PrintOnPage();
    // 320 x 200 on 850 x 1100 at 100 dpi: the width limits, so the drawing
    // is 750 x 468 dots from (50, 100).
    EXPECT_EQ(page.pixel(48, 300), kWhite) << "the left margin";
    EXPECT_EQ(page.pixel(400, 98), kWhite) << "the top margin";
    EXPECT_EQ(page.pixel(52, 560), kRed);
    EXPECT_EQ(page.pixel(797, 102), kRed);
    EXPECT_EQ(page.pixel(803, 300), kWhite) << "right of the drawing";
    EXPECT_EQ(page.pixel(400, 571), kWhite) << "below the drawing, in proportion";
}

TEST_F(CPrintFixture, TheRubberBandIsNeverPrinted)
{
    m_doc.m_mode = kModePlaying;
    m_doc.m_backColor = RGB(255, 255, 0);
    View().m_currentDot = 0;
    // A band from the first dot straight down to the bottom of the drawing.
    View().m_rubberEnd = POINT{40, 190};
    const QImage page = PrintOnPage();
    // The band's path, scaled by 750 / 320: x = 50 + 40 * 2.34, about 144.
    for (int y = 250; y < 500; y += 10) {
        for (int x = 140; x <= 148; ++x) {
            EXPECT_EQ(page.pixel(x, y), 0xFFFFFF00U) << x << ", " << y;
        }
    }
}

TEST_F(CPrintFixture, PrintWritesTheChosenFileCancelWritesNothingAndAFailureIsTold)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    bool printAnswer = false;
    QString target = pdf;
    SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return printAnswer;
    });

    View().OnFilePrint();
    EXPECT_FALSE(QFile::exists(pdf)) << "the dialog was cancelled";

    printAnswer = true;
    View().OnFilePrint();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(m_boxes.m_boxes.empty());

    target = dir.filePath("no/such/folder/sheet.pdf");
    View().OnFilePrint();
    ASSERT_EQ(m_boxes.m_boxes.size(), 1U);
    EXPECT_EQ(m_boxes.m_boxes[0].text, "Failed to start print job.");
}

}  // namespace
