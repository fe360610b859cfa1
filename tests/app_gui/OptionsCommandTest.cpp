// Edit / Options in the game's frame with the real view: the sheet shows
// the settings of the view, the drawing and the application, and Apply and
// OK give them back to all three at once.
#include "tests/app_gui/RealViewFixture.h"

#include "app/PipwikResources.h"
#include "dialogs/Options.h"
#include "dialogs/OptionsTemplates.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

using namespace tansy;
using namespace apptest;

namespace {

// Each test runs the sheet inside the command itself: Options() leaves the test's steps in a hook,
// routes ID_EDIT_OPTIONS, and the steps run on the sheet while the command is still under way.
// When Options() returns the sheet is gone, and the test reads the result from the document, the
// view and the application. The steps press the sheet's own buttons and type real keys, so values
// take the same path as a user's input. The document's modified flag starts cleared, which lets a
// test tell whether the sheet set it.
class OptionsCommand : public CRealViewFixture {
protected:
    void SetUp() override
    {
        CRealViewFixture::SetUp();
        Doc().SetModifiedFlag(false);
    }
    // The hook holds this fixture's address, so it must not outlive the test.
    void TearDown() override { SetPropertySheetShownHook({}); }

    CdotsDoc& Doc() { return *View().GetDocument(); }

    // Runs Edit / Options; steps act on the showing sheet.
    void Options(const std::function<void(COptions&)>& steps)
    {
        // The steps are captured by value because the hook stays installed after this call.
        SetPropertySheetShownHook([this, steps](CPropertySheet& sheet) {
            EXPECT_EQ(View().m_pOptionsSheet.get(), &sheet);
            steps(static_cast<COptions&>(sheet));
            // Steps that leave the sheet open would keep the command from returning. After a
            // successful Apply, Cancel is disabled and cannot close it, so such steps must end the
            // sheet themselves.
            if (sheet.IsRunning()) {
                sheet.PressButton(IDCANCEL);
            }
        });
        EXPECT_TRUE(m_frame->RouteCommand(ID_EDIT_OPTIONS));
        EXPECT_EQ(View().m_pOptionsSheet, nullptr);
    }

    // The page has to be active before its edit is used. With the old text selected, the first key
    // replaces it; an empty text sends no key and leaves the field as it was.
    static void Type(COptions& sheet, int page, int id, const char* text)
    {
        ASSERT_TRUE(sheet.SetActivePage(page));
        auto* edit = qobject_cast<QLineEdit*>(sheet.GetPage(page)->GetDlgItem(id));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    static void Click(COptions& sheet, int page, int id)
    {
        ASSERT_TRUE(sheet.SetActivePage(page));
        qobject_cast<QAbstractButton*>(sheet.GetPage(page)->GetDlgItem(id))->click();
    }

    // Keeps the message boxes shown during a test, so that their texts can be compared.
    CBoxRecorder m_boxes;
};

TEST_F(OptionsCommand, IsOnAndShowsTheCurrentSettings)
{
    EXPECT_TRUE(m_frame->GetCommandState(ID_EDIT_OPTIONS).m_enabled);
    EXPECT_EQ(m_frame->GetCommandState(ID_EDIT_OPTIONS).m_checked, 0);
    // Set behind the sheet's back: 3 differs from the width of 2 that the drawing starts with, so
    // the sheet must have read the current settings on opening.
    m_app->m_thresh = 14;
    Doc().m_lineWidth = 3;
    Options([](COptions& sheet) {
        const OptionValues v = sheet.Values();
        EXPECT_EQ(v.global.maxDistance, 14);
        EXPECT_EQ(v.global.patternBack, 1);
        EXPECT_EQ(v.global.labelType, kLabelNumbers);
        EXPECT_EQ(v.document.lineWidth, 3);
        EXPECT_EQ(v.sound.findDelay, 10);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
    });
}

TEST_F(OptionsCommand, ApplyTakesTheValuesAtOnceAndCancelKeepsThem)
{
    Options([this](COptions& sheet) {
        Type(sheet, 1, IDC_LINEWIDTH, "5");
        sheet.PressButton(ID_APPLY_NOW);
        // Sent, not posted: the view has the values before Apply returns.
        EXPECT_EQ(Doc().m_lineWidth, 5);
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_FALSE(sheet.IsButtonEnabled(IDCANCEL));
        sheet.PressButton(IDCANCEL);  // disabled
        ASSERT_TRUE(sheet.IsRunning());
        // The 7 is typed but not applied, so the 5 from Apply has to survive the closing.
        Type(sheet, 1, IDC_LINEWIDTH, "7");  // after Apply, Escape closes without it
        QTest::keyClick(sheet.GetSafeHwnd(), Qt::Key_Escape);
    });
    EXPECT_EQ(Doc().m_lineWidth, 5);
}

TEST_F(OptionsCommand, OnlyChangesTheDrawingKeepsMarkIt)
{
    // The cases run in order on one drawing and build on each other: the last types width 4 again
    // and expects no mark only because the "line width" case already left 4 there.
    struct Case {
        const char* what;
        std::function<void(COptions&)> change;
        bool modified;
    } const cases[] = {
        {"max distance", [](COptions& s) { Type(s, 0, IDC_MAXDISTANCE, "25"); }, false},
        {"sounds",
         [](COptions& s) {
             Click(s, 2, IDC_SOUNDDOT);
             Type(s, 2, IDC_FINDDELAY, "3");
         },
         false},
        {"highlight", [](COptions& s) { Click(s, 0, IDC_HIGHLIGHTNEXT); }, false},
        {"line width", [](COptions& s) { Type(s, 1, IDC_LINEWIDTH, "4"); }, true},
        {"prize sound", [](COptions& s) { Type(s, 1, IDC_PRIZESOUND, "cheer.wav"); }, true},
        {"font", [](COptions& s) { s.m_docPage.m_labelFont.weight = 700; }, true},
        {"the same width typed again", [](COptions& s) { Type(s, 1, IDC_LINEWIDTH, "4"); }, false},
    };
    for (const Case& c : cases) {
        // Without this, the mark from one case would still be set in the next.
        Doc().SetModifiedFlag(false);
        Options([&c](COptions& sheet) {
            c.change(sheet);
            sheet.PressButton(IDOK);
        });
        EXPECT_EQ(Doc().IsModified(), c.modified) << c.what;
    }
    // The settings pile up over the cases. The 25 from the first one has come through six later
    // OKs, since each new sheet opens with the values in force.
    EXPECT_EQ(m_app->m_thresh, 25);
    EXPECT_EQ(m_app->m_soundDot, 0);
    EXPECT_EQ(m_app->m_findDelay, 3);
    EXPECT_EQ(Doc().m_prizeSound, "cheer.wav");
    EXPECT_EQ(Doc().m_labelFont.weight, 700);
    EXPECT_EQ(View().m_highlightNext, 1);
}

TEST_F(OptionsCommand, PerfectFitAloneKeepsTheZoomAndRepaints)
{
    ASSERT_TRUE(m_frame->RouteCommand(ID_VIEW_ZOOMIN));
    const int zoom = View().m_zoom;
    // Paints what the zoom left pending, so the update region found at the end can only come from
    // the sheet.
    View().UpdateWindow();
    Options([](COptions& sheet) {
        Click(sheet, 0, IDC_PERFECTFIT);
        sheet.PressButton(IDOK);
    });
    EXPECT_EQ(View().m_perfectFit, 1);
    EXPECT_EQ(View().m_zoom, zoom);
    RECT pending;
    EXPECT_TRUE(View().GetSurface()->GetUpdateRect(pending)) << "the view repaints with the new values";
}

TEST_F(OptionsCommand, NoLabelKindComesBackAsMinusOneAndNumberDotsThenShowsNumbers)
{
    // Neither button stands for kLabelNone, so even an untouched sheet changes the value when OK
    // reads the buttons back.
    View().m_labelType = kLabelNone;
    Options([](COptions& sheet) { sheet.PressButton(IDOK); });
    EXPECT_EQ(View().m_labelType, kLabelNoChoice);
    EXPECT_FALSE(m_frame->GetCommandState(ID_VIEW_NUMBERDOTS).m_checked);
    EXPECT_TRUE(m_frame->RouteCommand(ID_VIEW_NUMBERDOTS));
    EXPECT_EQ(View().m_labelType, kLabelNumbers);
}

TEST_F(OptionsCommand, BadInputChangesNothing)
{
    const LabelFont font = Doc().m_labelFont;
    Options([](COptions& sheet) {
        // 25 is above the limit of 20, so both OK and Apply are refused and the sheet stays up. As
        // no Apply succeeded, Cancel still works and Options() can close it.
        Type(sheet, 1, IDC_LINEWIDTH, "25");
        sheet.PressButton(IDOK);
        sheet.PressButton(ID_APPLY_NOW);
        EXPECT_TRUE(sheet.IsRunning());
    });
    EXPECT_EQ(Doc().m_lineWidth, 2);
    EXPECT_FALSE(Doc().IsModified());
    // Compares the whole block, including the bytes behind the end of the face name.
    EXPECT_EQ(std::memcmp(&Doc().m_labelFont, &font, sizeof font), 0);
    ASSERT_FALSE(m_boxes.m_boxes.empty());
    EXPECT_EQ(m_boxes.m_boxes.back().text, "Please enter an integer between 0 and 20.");
}

}  // namespace
