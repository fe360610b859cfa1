// The Options sheet driven like a grown-up uses it, offscreen: its pages,
// the state of Apply, the validation messages that keep it open, Browse and
// Font, and what Apply does to the buttons.
#include "dialogs/Options.h"
#include "dialogs/OptionsTemplates.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/FontDialog.h"
#include "platform/framework/Resources.h"
#include "platform/ui/DialogControls.h"
#include "tests/support/DialogRecorders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace tansy;

namespace {

// Runs the sheet on its own, without a frame or a view. The constructor loads known values with
// SetValues, Run() shows the sheet with DoModal and carries out the test's steps from the shown
// hook, and the outcome is read from Values() or from the pages' members. Message boxes gather in
// a recorder that TakeMessages() empties, so each check sees just the boxes since the one before.
// A test that closes the sheet itself first clears m_closeWithCancel, and then its steps must
// press a button that ends it.
class OptionsSheet : public testing::Test {
protected:
    OptionsSheet()
    {
        RegisterString(IDS_OPTIONS, "Options");
        OptionValues values;
        // Pattern back is on and the max distance is 10. The zeros choose Numbers and leave
        // perfect fit and highlight off, so a single click in a test turns either of those on.
        values.global = {1, 10, 0, 0, 0};
        // The drawing's options come from a fresh document, with only the prize sound replaced;
        // the label font is therefore the default Arial that the cancelled Font test expects.
        values.document = DocumentOptionsOf(m_doc);
        values.document.prizeSound = "tada.wav";
        // The 10 is the find delay, the value that must remain when the field is cleared.
        values.sound = {10, 1, 1};
        m_sheet.SetValues(values);
    }
    // Both handlers are global and hold references into the test that set them, so they are
    // removed before the next test starts.
    ~OptionsSheet() override
    {
        SetPropertySheetShownHook({});
        SetFontDialogHandler({});
    }

    // Runs the sheet; steps act on it while it shows, then it is closed
    // with Cancel if the steps left it open. Returns DoModal's result.
    int Run(const std::function<void()>& steps)
    {
        // Called from within DoModal, so the steps have finished by the time Run() returns.
        SetPropertySheetShownHook([this, steps](CPropertySheet& sheet) {
            steps();
            // Cancel does nothing once an Apply has succeeded, so a test that applies has to close
            // the sheet with OK.
            if (sheet.IsRunning() && m_closeWithCancel) {
                sheet.PressButton(IDCANCEL);
            }
        });
        return m_sheet.DoModal();
    }

    CPropertyPage& Page(int index) { return *m_sheet.GetPage(index); }
    // Gives null when the id is missing or belongs to another kind of control; Type() checks for
    // that before using the edit.
    QLineEdit* Edit(int page, int id) { return qobject_cast<QLineEdit*>(Page(page).GetDlgItem(id)); }
    QAbstractButton* Button(int page, int id) { return qobject_cast<QAbstractButton*>(Page(page).GetDlgItem(id)); }

    // Replaces an edit's text as typing does: every keystroke is a change.
    void Type(int page, int id, const char* text)
    {
        QLineEdit* edit = Edit(page, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        // An empty text has no keys to send, so Delete removes the selected text instead and still
        // counts as one change.
        if (*text == '\0') {
            QTest::keyClick(edit, Qt::Key_Delete);
        }
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    void Show(int page) { ASSERT_TRUE(m_sheet.SetActivePage(page)); }

    // The texts of the message boxes shown so far, forgetting them.
    std::vector<std::string> TakeMessages()
    {
        // The texts are copied out before the recorder is cleared, since clearing destroys the
        // requests they belong to.
        std::vector<std::string> out;
        for (const MessageBoxRequest& box : m_boxes.m_boxes) {
            out.push_back(box.text);
        }
        m_boxes.m_boxes.clear();
        return out;
    }

    CdotsDoc m_doc;
    COptions m_sheet;
    pwtest::CBoxRecorder m_boxes;
    // Cleared by tests that end the sheet with OK, so that no automatic Cancel can close it and
    // hide an OK that failed.
    bool m_closeWithCancel = true;
};

// These must match the order of the pages in the sheet, which the first test checks by their
// captions.
constexpr int kGlobal = 0;
constexpr int kDocument = 1;
constexpr int kSound = 2;

TEST_F(OptionsSheet, ThePagesInOrderWithApplyStartingDisabled)
{
    Run([this] {
        EXPECT_EQ(m_sheet.GetPageCount(), 3);
        EXPECT_EQ(Page(kGlobal).Template().caption, "Global");
        EXPECT_EQ(Page(kDocument).Template().caption, "Document");
        EXPECT_EQ(Page(kSound).Template().caption, "Sound");
        EXPECT_EQ(m_sheet.GetActiveIndex(), kGlobal);
        EXPECT_TRUE(m_sheet.IsButtonEnabled(IDOK));
        EXPECT_TRUE(m_sheet.IsButtonEnabled(IDCANCEL));
        EXPECT_FALSE(m_sheet.IsButtonEnabled(ID_APPLY_NOW));
        // The fields already hold the values from the constructor, and filling them has not
        // enabled Apply.
        EXPECT_EQ(Edit(kGlobal, IDC_MAXDISTANCE)->text(), "10");
        EXPECT_TRUE(Button(kGlobal, IDC_PATTERNBACK)->isChecked());
        EXPECT_TRUE(Button(kGlobal, IDC_NUMBERS)->isChecked());
    });
}

// Which controls enable Apply by themselves; the others are still taken on OK.
TEST_F(OptionsSheet, OnlyTheListedControlsEnableApply)
{
    // Apply reacts to the control's own change handling and not to a comparison of values: Perfect
    // Fit, Max Distance and the prize sound alter a value yet leave it off.
    struct Case {
        int page;
        int id;
        bool enablesApply;
    } const cases[] = {
        {kGlobal, IDC_PATTERNBACK, true}, {kGlobal, IDC_HIGHLIGHTNEXT, true}, {kGlobal, IDC_NUMBERS, true},
        {kGlobal, IDC_LETTERS, true},     {kGlobal, IDC_PERFECTFIT, false},   {kGlobal, IDC_MAXDISTANCE, false},
        {kDocument, IDC_LINEWIDTH, true}, {kDocument, IDC_PRIZESOUND, false}, {kSound, IDC_FINDDELAY, true},
        {kSound, IDC_SOUNDDOT, true},     {kSound, IDC_SOUNDFIND, true},
    };
    for (const Case& c : cases) {
        // A new sheet for each case, because an Apply enabled by one control would stay enabled
        // for the next. It keeps its own starting values, not those of the fixture.
        COptions sheet;
        SetPropertySheetShownHook([&](CPropertySheet& s) {
            ASSERT_TRUE(s.SetActivePage(c.page));
            QWidget* control = s.GetPage(c.page)->GetDlgItem(c.id);
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                // One key is enough to count as a change.
                QTest::keyClicks(edit, "1");
            } else {
                qobject_cast<QAbstractButton*>(control)->click();
            }
            EXPECT_EQ(s.IsButtonEnabled(ID_APPLY_NOW), c.enablesApply) << c.id;
            s.PressButton(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    // The digit typed left each number acceptable, so no validation box came up in any of the
    // runs.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

TEST_F(OptionsSheet, PerfectFitAloneLeavesApplyOffButOkTakesIt)
{
    // The steps press OK themselves, and the IDOK result shows that it closed the sheet.
    m_closeWithCancel = false;
    EXPECT_EQ(Run([this] {
                  Button(kGlobal, IDC_PERFECTFIT)->click();
                  EXPECT_FALSE(m_sheet.IsButtonEnabled(ID_APPLY_NOW));
                  m_sheet.PressButton(IDOK);
              }),
              IDOK);
    // OK takes the controls as they stand, whether or not Apply was enabled.
    EXPECT_EQ(m_sheet.Values().global.perfectFit, 1);
}

TEST_F(OptionsSheet, LineWidthOutOfRangeIsReportedWhileTypingAndKeepsTheSheetOnThePage)
{
    EXPECT_EQ(Run([this] {
                  Show(kDocument);
                  // Each key is validated as it arrives: 2 is within 0 to 20 and passes, then 25
                  // is not, so exactly one box appears.
                  Type(kDocument, IDC_LINEWIDTH, "25");
                  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please enter an integer between 0 and 20."});
                  EXPECT_TRUE(m_sheet.IsButtonEnabled(ID_APPLY_NOW));  // even though it failed

                  // Leaving a page validates it first, so the switch is refused and reported
                  // again.
                  EXPECT_FALSE(m_sheet.SetActivePage(kSound));
                  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please enter an integer between 0 and 20."});
                  m_sheet.PressButton(IDOK);
                  m_sheet.PressButton(ID_APPLY_NOW);
                  // One message from OK and one from Apply: a refused press does not silence the
                  // next.
                  EXPECT_EQ(TakeMessages().size(), 2U);
                  EXPECT_TRUE(m_sheet.IsRunning());
                  EXPECT_EQ(m_sheet.GetActiveIndex(), kDocument);
                  // The focus returns to the field at fault, ready for correction.
                  EXPECT_EQ(Page(kDocument).Box().GetFocusId(), IDC_LINEWIDTH);
                  // A failed Apply leaves Cancel as it was.
                  EXPECT_TRUE(m_sheet.IsButtonEnabled(IDCANCEL));
                  // The caption becomes "Close" only after an Apply that succeeded.
                  EXPECT_EQ(m_sheet.GetButtonText(IDOK), "OK");
              }),
              IDCANCEL);
}

TEST_F(OptionsSheet, NonNumbersAreRefusedAndTheValueKept)
{
    EXPECT_EQ(Run([this] {
                  // Max Distance takes any characters and has no handler:
                  // the page switch finds the fault.
                  Type(kGlobal, IDC_MAXDISTANCE, "ten");
                  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
                  EXPECT_FALSE(m_sheet.SetActivePage(kSound));
                  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please enter an integer."});
                  // Text that is no number never reaches the member, which still holds the 10 from
                  // the constructor.
                  EXPECT_EQ(m_sheet.m_globalPage.m_maxDistance, 10);
                  EXPECT_EQ(Page(kGlobal).Box().GetFocusId(), IDC_MAXDISTANCE);
                  // Replaces "ten" before the next switch, which would otherwise be refused again.
                  // The -3 is stored as typed when the page is left.
                  Type(kGlobal, IDC_MAXDISTANCE, "-3");  // no range test here
                  Show(kSound);
                  EXPECT_EQ(m_sheet.m_globalPage.m_maxDistance, -3);

                  // Clearing the seconds is reported at once.
                  Type(kSound, IDC_FINDDELAY, "");
                  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please enter an integer."});
                  EXPECT_EQ(m_sheet.m_soundPage.m_findDelay, 10);
              }),
              IDCANCEL);
}

TEST_F(OptionsSheet, APrizeNameOverThreeHundredCharactersIsRefused)
{
    EXPECT_EQ(Run([this] {
                  Show(kDocument);
                  // The edit takes no more than 300 when typed into; other
                  // means can still put a longer name there.
                  SetDlgItemText(Page(kDocument).Box(), IDC_PRIZESOUND, std::string(301, 'a'));
                  m_sheet.PressButton(IDOK);
                  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please enter no more than 300 characters."});
                  EXPECT_TRUE(m_sheet.IsRunning());
                  SetDlgItemText(Page(kDocument).Box(), IDC_PRIZESOUND, std::string(300, 'a'));
                  // Leaving the page validates the name and copies it to the member, which the
                  // next line reads.
                  EXPECT_TRUE(m_sheet.SetActivePage(kGlobal));
                  EXPECT_EQ(m_sheet.m_docPage.m_prizeSound, std::string(300, 'a'));
              }),
              IDCANCEL);
}

TEST_F(OptionsSheet, BrowseShowsThePathWithoutEnablingApply)
{
    // The recorder answers in place of the real file dialog, at first as if this path had been
    // chosen.
    pwtest::CFileDialogRecorder dialogs({true, "/home/someone/sounds/cheer.wav", 1});
    // A reference to the recorder's own result, so changing it during the run changes the answer
    // to the second Browse.
    FileDialogResult& answer = dialogs.m_result;
    const std::vector<FileDialogRequest>& requests = dialogs.m_requests;
    m_closeWithCancel = false;
    EXPECT_EQ(Run([this, &answer] {
                  Show(kDocument);
                  Button(kDocument, IDC_BROWSE)->click();
                  EXPECT_EQ(Edit(kDocument, IDC_PRIZESOUND)->text().toStdString(), answer.path);
                  EXPECT_FALSE(m_sheet.IsButtonEnabled(ID_APPLY_NOW));
                  answer.confirmed = false;  // a cancelled Browse changes nothing
                  Button(kDocument, IDC_BROWSE)->click();
                  EXPECT_EQ(Edit(kDocument, IDC_PRIZESOUND)->text().toStdString(), "/home/someone/sounds/cheer.wav");
                  m_sheet.PressButton(IDOK);
              }),
              IDOK);
    // The cancelled Browse is recorded too. The checks below look at the first request.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_TRUE(requests[0].open);
    EXPECT_EQ(requests[0].title, "Browse");
    ASSERT_EQ(requests[0].filters.size(), 2U);
    EXPECT_EQ(requests[0].filters[0].description, "Wav Files (*.Wav)");
    EXPECT_EQ(requests[0].filters[0].patterns, "*.Wav");
    EXPECT_EQ(requests[0].filters[1].description, "All Files (*.*)");
    EXPECT_EQ(requests[0].filters[1].patterns, "*.*");
    // The dialog opens with no name filled in, although the field held tada.wav at that moment.
    EXPECT_EQ(requests[0].fileName, "");
    EXPECT_EQ(requests[0].defaultExtension, "");
    EXPECT_EQ(m_sheet.Values().document.prizeSound, "/home/someone/sounds/cheer.wav");
}

TEST_F(OptionsSheet, FontKeepsOnlyFaceHeightAndWeightAndEnablesApply)
{
    // Written straight into the page before the sheet runs, to give the font dialog a known font
    // to start from.
    std::strcpy(m_sheet.m_docPage.m_labelFont.faceName, "Arial");
    m_sheet.m_docPage.m_labelFont.height = 16;
    m_sheet.m_docPage.m_labelFont.weight = 400;
    LOGFONT offered;
    unsigned flags = 0;
    // Stands in for the font dialog: it notes what it was offered, then alters more than the page
    // may keep. Italic, underline and character set are changed to show that they are dropped.
    // Returning true means the choice was confirmed.
    SetFontDialogHandler([&](LOGFONT& lf, unsigned f) {
        offered = lf;
        flags = f;
        lf.lfFaceName = "DejaVu Serif";
        lf.lfHeight = -21;
        lf.lfWeight = 700;
        lf.lfItalic = true;
        lf.lfUnderline = true;
        lf.lfCharSet = 2;
        return true;
    });
    m_closeWithCancel = false;
    EXPECT_EQ(Run([this] {
                  Show(kDocument);
                  Button(kDocument, IDC_FONT)->click();
                  EXPECT_TRUE(m_sheet.IsButtonEnabled(ID_APPLY_NOW));
                  m_sheet.PressButton(IDOK);
              }),
              IDOK);
    EXPECT_EQ(offered.lfFaceName, "Arial");
    EXPECT_EQ(offered.lfHeight, 16);
    EXPECT_EQ(offered.lfWeight, 400);
    EXPECT_FALSE(offered.lfItalic);
    // Without CF_EFFECTS the dialog offers no underline, strikeout or colour;
    // CF_INITTOLOGFONTSTRUCT makes it start from the font passed in.
    EXPECT_EQ(flags & CF_EFFECTS, 0U);
    EXPECT_NE(flags & CF_SCREENFONTS, 0U);
    EXPECT_NE(flags & CF_INITTOLOGFONTSTRUCT, 0U);
    const LabelFont font = m_sheet.Values().document.labelFont;
    EXPECT_STREQ(font.faceName, "DejaVu Serif");
    // The sign is kept. In a LOGFONT a negative height measures the characters and a positive one
    // the whole cell, so -21 and 21 are different sizes.
    EXPECT_EQ(font.height, -21);
    EXPECT_EQ(font.weight, 700);
    // Nothing else of the choice has a place in the block.
    EXPECT_EQ(sizeof font, 108U);
}

TEST_F(OptionsSheet, ACancelledFontChangesNothing)
{
    // The structure is changed although the answer is no, so the page must go by the result and
    // not by what the structure holds afterwards.
    SetFontDialogHandler([](LOGFONT& lf, unsigned) {
        lf.lfFaceName = "Other";
        return false;
    });
    Run([this] {
        Show(kDocument);
        Button(kDocument, IDC_FONT)->click();
        EXPECT_FALSE(m_sheet.IsButtonEnabled(ID_APPLY_NOW));
    });
    EXPECT_STREQ(m_sheet.m_docPage.m_labelFont.faceName, "Arial");
}

TEST_F(OptionsSheet, ApplyThenCancelIsDisabledAndOkReadsClose)
{
    m_closeWithCancel = false;
    EXPECT_EQ(Run([this] {
                  Button(kGlobal, IDC_HIGHLIGHTNEXT)->click();
                  // Apply must be enabled here, or the press below would do nothing and the checks
                  // after it would mean little.
                  ASSERT_TRUE(m_sheet.IsButtonEnabled(ID_APPLY_NOW));
                  m_sheet.PressButton(ID_APPLY_NOW);
                  EXPECT_FALSE(m_sheet.IsButtonEnabled(ID_APPLY_NOW));
                  EXPECT_FALSE(m_sheet.IsButtonEnabled(IDCANCEL));
                  EXPECT_EQ(m_sheet.GetButtonText(IDOK), "Close");
                  m_sheet.PressButton(IDCANCEL);  // disabled: nothing happens
                  EXPECT_TRUE(m_sheet.IsRunning());
                  // The button reads "Close" by now but is still IDOK, and DoModal returns that.
                  m_sheet.PressButton(IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_sheet.Values().global.highlightNext, 1);
}

TEST_F(OptionsSheet, NoLabelKindShowsNeitherButtonAndGivesMinusOne)
{
    // Starts from the fixture's values so that only the label kind differs. It has to be set
    // before the sheet runs, because the buttons are checked from it on opening.
    OptionValues values = m_sheet.Values();
    values.global.labelType = kLabelNone;  // neither numbers nor letters
    m_sheet.SetValues(values);
    m_closeWithCancel = false;
    EXPECT_EQ(Run([this] {
                  EXPECT_FALSE(Button(kGlobal, IDC_NUMBERS)->isChecked());
                  EXPECT_FALSE(Button(kGlobal, IDC_LETTERS)->isChecked());
                  m_sheet.PressButton(IDOK);
              }),
              IDOK);
    // With neither button checked, OK reads back kLabelNoChoice, so kLabelNone does not survive a
    // visit to the sheet.
    EXPECT_EQ(m_sheet.Values().global.labelType, kLabelNoChoice);
}

TEST_F(OptionsSheet, PagesKeepTheirValuesAcrossSwitches)
{
    m_closeWithCancel = false;
    EXPECT_EQ(Run([this] {
                  Show(kSound);
                  Type(kSound, IDC_FINDDELAY, "4");
                  // Leaving the page stores the 4 in its member, and coming back must show that
                  // and not the 10 it opened with.
                  Show(kGlobal);
                  Show(kSound);
                  EXPECT_EQ(Edit(kSound, IDC_FINDDELAY)->text(), "4");
                  m_sheet.PressButton(IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_sheet.Values().sound.findDelay, 4);
    EXPECT_EQ(m_sheet.Values().document.prizeSound, "tada.wav");  // a page never shown keeps its values
}

}  // namespace
