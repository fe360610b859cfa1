/*
 * Drives the drawing document without a window: its dots and chains, its modes, its single undo
 * snapshot and its menu states. A test usually lays out dots from a text such as "1@0,0 2@10,0",
 * where each entry gives number and position, then calls the document and reads its fields back.
 * Chains exist only through the numbers, a 1 beginning a new one, and joins are kept separately as
 * links to list indexes. Where views matter, a recorder is added before the action and its list of
 * hints is compared as a whole. Since some steps set the modified flag, tests clear it just before
 * the call they examine.
 */
#include "model/dotsDoc.h"
#include "tests/model/ModelFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using pwtest::Numbers;
using pwtest::SetDots;
using tansy::POINT;

namespace {

// Records the hints the document sends to its views.
class CHintRecorder final : public tansy::CDocumentView {
public:
    // Hints are kept in the order they arrive, so comparing the list also catches a hint sent
    // twice or one too many.
    void OnUpdate(long hint) override { m_hints.push_back(hint); }
    std::vector<long> m_hints;
};

TEST(Document, FindDotAtTakesTheNearestWithinTheThresholdAndEarlierOnTies)
{
    // The 10 is the picking distance that the points below are measured against. The object stays
    // in scope until the last call that depends on it.
    pwtest::CTestSettings settings(10);
    CdotsDoc doc;
    SetDots(doc, "1@0,0 2@18,0 3@100,0");
    // The click is 9 away from both dots, and the one earlier in the list is kept.
    EXPECT_EQ(doc.FindDotAt({9, 0}, 100), 0);  // equally far from dots 0 and 1
    // One step further, dot 0 is exactly 10 away and out of reach, while dot 1 is 8 away.
    EXPECT_EQ(doc.FindDotAt({10, 0}, 100), 1);
    EXPECT_EQ(doc.FindDotAt({110, 0}, 100), -1);  // exactly 10 away is not near
    EXPECT_EQ(doc.FindDotAt({109, 0}, 100), 2);
    // At 200 % the dot stored at 100 is drawn at 200, so the click is 5 away. The distance itself
    // is not scaled.
    EXPECT_EQ(doc.FindDotAt({205, 0}, 200), 2);  // dots are compared at the zoom
    int labelHit = -1;
    doc.m_dots[2]->m_labelCenter = {100, 20};
    // The click is 18 from the dot but 2 from its label, so the label alone makes the hit. The
    // result is still the dot's index, and the optional flag becomes 1.
    EXPECT_EQ(doc.FindDotAt({100, 18}, 100, &labelHit), 2);
    EXPECT_EQ(labelHit, 1);
}

TEST(Document, RemovingADotRenumbersTheRestOfItsChain)
{
    struct Case {
        const char* layout;
        POINT click;
        int removed;
        const char* numbers;
    } const cases[] = {
        {"1@0,0 2@50,0 3@100,0 1@0,50 2@50,50", {0, 0}, 0, "1 2 1 2"},
        {"1@0,0 2@50,0 3@100,0 1@0,50 2@50,50", {50, 0}, 1, "1 2 1 2"},
        {"1@0,0 2@50,0 3@100,0 4@150,0 1@0,50", {100, 0}, 2, "1 2 3 1"},
        {"1@0,0 2@50,0", {500, 500}, -1, "1 2"},
    };
    for (const auto& c : cases) {
        CdotsDoc doc;
        SetDots(doc, c.layout);
        // Cleared after the layout, so that the flag checked below comes from RemoveDotAt alone.
        doc.SetModifiedFlag(false);
        // The result is the index that was removed, or -1 for a miss, which also leaves the
        // document unmodified. Later dots move down by one number until the next 1: taking the
        // third from 1 2 3 4 1 leaves 1 2 3 1.
        EXPECT_EQ(doc.RemoveDotAt(c.click, 100), c.removed) << c.layout;
        EXPECT_EQ(Numbers(doc), c.numbers) << c.layout;
        EXPECT_EQ(doc.IsModified(), c.removed != -1);
    }
}

TEST(Document, AddedDotsContinueTheLastChain)
{
    CdotsDoc doc;
    // Used for a dot added to an empty drawing. Later dots take the colour of the last dot
    // instead, as the second half of the test shows.
    doc.m_firstDotColor = 0x00FF00;
    // The point is given at the zoom and divided by it: 30,60 at 300 % is stored as 10,20.
    CDot* first = doc.AddDot({30, 60}, 300);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_number, 1);
    EXPECT_EQ(first->m_color, 0x00FF00U);
    EXPECT_EQ(first->m_pos, (POINT{10, 20}));  // stored at 100 %
    SetDots(doc, "1@0,0 2@1,0 3@2,0 4@3,0 5@4,0");
    // Only the last dot gets this colour, so the new dot can have it from nowhere else.
    doc.m_dots.back()->m_color = 0xFF0000;
    CDot* next = doc.AddDot({7, 7}, 100);
    EXPECT_EQ(next->m_number, 6);
    EXPECT_EQ(next->m_color, 0xFF0000U);
    EXPECT_EQ(next->m_radius, 2);
    EXPECT_TRUE(doc.IsModified());
}

TEST(Document, RefusesMoreDotsThanAFileCanHold)
{
    CdotsDoc doc;
    // Resizing makes null pointers, and the loop puts a real dot in each slot so that the list is
    // full and valid.
    doc.m_dots.resize(kMaxDots);
    for (auto& dot : doc.m_dots) {
        dot = std::make_unique<CDot>();
    }
    // A full list gives a null pointer here, so callers must test the result before they touch the
    // new dot.
    EXPECT_EQ(doc.AddDot({1, 1}, 100), nullptr);
    EXPECT_EQ(doc.GetDotCount(), kMaxDots);
}

TEST(Document, CompletenessFollowsTheChains)
{
    CdotsDoc doc;
    EXPECT_TRUE(doc.IsComplete());  // no dot
    SetDots(doc, "1@0,0 2@10,0 3@20,0 1@0,10 2@10,10");
    // A link holds the list index of the dot it is joined to. Indexes 2 and 4 end their chains and
    // keep no link, which does not count as incomplete.
    doc.m_dots[0]->m_link = 1;
    doc.m_dots[1]->m_link = 2;
    doc.m_dots[3]->m_link = 4;
    EXPECT_TRUE(doc.IsComplete());
    doc.m_dots[3]->m_link = -1;
    EXPECT_FALSE(doc.IsComplete());  // the second chain is not joined
    doc.m_dots[3]->m_link = 4;
    // The dot is joined, but back to index 0 and not on to 2. Having some link is not enough; it
    // must lead to the successor.
    doc.m_dots[1]->m_link = 0;
    EXPECT_FALSE(doc.IsComplete());  // joined to another dot than its successor
    SetDots(doc, "1@0,0");
    // A chain of one dot has nothing to join, so it is complete from the start.
    EXPECT_TRUE(doc.IsComplete());
}

TEST(Document, ClearActsByModeAndCannotBeUndone)
{
    // Playing breaks the joins and keeps the curves, dot layout removes the dots, and connecting
    // lines straightens the segments and keeps the joins. Dropping the snapshot and sending one
    // hint are common to the three.
    for (int mode : {kModePlaying, kModeDotLayout, kModeConnectingLines}) {
        CdotsDoc doc;
        CHintRecorder views;
        doc.AddView(&views);
        SetDots(doc, "1@0,0 2@10,0");
        doc.m_dots[0]->m_link = 1;
        doc.m_dots[0]->m_curved = 1;
        doc.m_dots[0]->m_ctrl1 = {3, 4};
        doc.m_mode = mode;
        // This snapshot holds two dots, so undo would be possible if ClearByMode did not throw it
        // away.
        doc.SaveUndo(-1, false);
        doc.SetModifiedFlag(false);
        doc.ClearByMode();
        EXPECT_EQ(doc.GetDotCount(), mode == kModeDotLayout ? 0 : 2);
        if (mode == kModePlaying) {
            EXPECT_EQ(doc.m_dots[0]->m_link, -1);
            EXPECT_EQ(doc.m_dots[0]->m_curved, 1);
        }
        if (mode == kModeConnectingLines) {
            EXPECT_EQ(doc.m_dots[0]->m_curved, 0);
            EXPECT_EQ(doc.m_dots[0]->m_ctrl1, (POINT{3, 4}));  // control points are kept
            EXPECT_EQ(doc.m_dots[0]->m_link, 1);
        }
        EXPECT_FALSE(doc.CanUndo());
        // Clearing does not mark the document as changed, even in dot layout, where all dots are
        // gone.
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(views.m_hints, std::vector<long>{kHintDotsChanged});
    }
}

TEST(Document, OneLevelOfUndoEnabledOnlyWithASnapshotDot)
{
    CdotsDoc doc;
    // Stands for the menu entry. OnUpdateCommand fills in its state, and the same object is reused
    // after each step.
    tansy::CCmdUI undo(tansy::ID_EDIT_UNDO);
    // AddDot saves the state from before the new dot.
    doc.AddDot({10, 10}, 100);  // the snapshot of an empty drawing holds no dot
    ASSERT_TRUE(doc.OnUpdateCommand(undo));
    EXPECT_FALSE(undo.m_enabled);
    // The snapshot now holds the first dot, which is enough to enable the command.
    doc.AddDot({50, 10}, 100);
    doc.OnUpdateCommand(undo);
    EXPECT_TRUE(undo.m_enabled);
    // The 7 is stored with the snapshot and handed back by Undo. This call also replaces the
    // snapshot AddDot made, as there is only one.
    doc.SaveUndo(7, false);
    doc.m_dots[0]->m_pos = {99, 99};
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.Undo(), 7);
    EXPECT_EQ(Numbers(doc), "1 2");
    // The position was changed in the live dot after saving and still comes back, so the snapshot
    // must hold its own copies of the dots and not share them.
    EXPECT_EQ(doc.m_dots[0]->m_pos, (POINT{10, 10}));
    EXPECT_FALSE(doc.IsModified());  // Undo leaves the modified flag alone
    doc.OnUpdateCommand(undo);
    // Undo uses the snapshot up, and the state it replaced is not saved for a redo.
    EXPECT_FALSE(undo.m_enabled);  // no second level
}

TEST(Document, ModeCommandsToggleClearJoinsAndTellTheViews)
{
    struct Case {
        int from;
        unsigned command;
        int to;
    } const cases[] = {
        {kModePlaying, ID_CREATEMODE_DOTLAYOUT, kModeDotLayout},
        {kModeDotLayout, ID_CREATEMODE_DOTLAYOUT, kModePlaying},
        {kModeConnectingLines, ID_CREATEMODE_DOTLAYOUT, kModeDotLayout},
        {kModePlaying, ID_CREATEMODE_CONNECTINGLINES, kModeConnectingLines},
        {kModeDotLayout, ID_CREATEMODE_CONNECTINGLINES, kModeConnectingLines},
        {kModeConnectingLines, ID_CREATEMODE_CONNECTINGLINES, kModePlaying},
    };
    // A command for the mode that is already on returns to playing; otherwise it switches straight
    // to its own mode, also from the other create mode.
    for (const auto& c : cases) {
        CdotsDoc doc;
        CHintRecorder views;
        doc.AddView(&views);
        SetDots(doc, "1@0,0 2@10,0");
        // A join made before the switch, so that its removal can be seen. Each switch starts the
        // drawing unjoined, without marking it modified.
        doc.m_dots[0]->m_link = 1;
        doc.m_mode = c.from;
        ASSERT_TRUE(doc.OnCommand(c.command));
        EXPECT_EQ(doc.m_mode, c.to);
        EXPECT_EQ(doc.m_dots[0]->m_link, -1);
        EXPECT_EQ(views.m_hints, std::vector<long>{kHintModeChanged});
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST(Document, CommandStates)
{
    CdotsDoc doc;
    tansy::CCmdUI lines(ID_CREATEMODE_CONNECTINGLINES);
    tansy::CCmdUI layout(ID_CREATEMODE_DOTLAYOUT);
    tansy::CCmdUI paste(tansy::ID_EDIT_PASTE);
    // The drawing is still empty, and connecting lines need a dot to work on.
    doc.OnUpdateCommand(lines);
    EXPECT_FALSE(lines.m_enabled);  // needs a dot
    doc.m_mode = kModeDotLayout;
    SetDots(doc, "1@0,0");
    doc.OnUpdateCommand(lines);
    doc.OnUpdateCommand(layout);
    EXPECT_TRUE(lines.m_enabled);
    // The check mark follows the current mode and is separate from being enabled: the command can
    // be chosen but is not the active mode.
    EXPECT_EQ(lines.m_checked, 0);
    EXPECT_EQ(layout.m_checked, 1);
    doc.OnUpdateCommand(paste);
    EXPECT_FALSE(paste.m_enabled);  // nothing on the clipboard
    // The document asks this function whether a picture can be pasted. As long as none is set, the
    // answer counts as no.
    doc.m_clipboardOffersPicture = [] { return true; };
    doc.OnUpdateCommand(paste);
    EXPECT_TRUE(paste.m_enabled);
    doc.m_mode = kModePlaying;
    // The clipboard still offers a picture, so it is the playing mode alone that disables Paste.
    doc.OnUpdateCommand(paste);
    EXPECT_FALSE(paste.m_enabled);
    tansy::CCmdUI other(57600);
    // An id the document does not handle gives false, which tells the caller that the state was
    // not filled in.
    EXPECT_FALSE(doc.OnUpdateCommand(other));
}

TEST(Document, NewKeepsFontPrizeAndModeButResetsTheRest)
{
    CdotsDoc doc;
    // The values set from here on differ from the defaults expected below, so a field that was
    // wrongly kept or wrongly reset shows up.
    std::strcpy(doc.m_labelFont.faceName, "Comic");
    doc.m_prizeSound = "prize.wav";
    doc.m_mode = kModeConnectingLines;
    doc.m_lineWidth = 7;
    doc.m_backColor = 0x123456;
    doc.m_firstDotColor = 0xFF;
    SetDots(doc, "1@0,0");
    doc.SetPathName("/tmp/x.pwk");
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetDotCount(), 0);
    EXPECT_STREQ(doc.m_labelFont.faceName, "Comic");
    EXPECT_EQ(doc.m_prizeSound, "prize.wav");
    EXPECT_EQ(doc.m_mode, kModeConnectingLines);
    // The reset values are a line width of 2, a white background and black for the first dot.
    EXPECT_EQ(doc.m_lineWidth, 2);
    EXPECT_EQ(doc.m_backColor, 0xFFFFFFU);
    EXPECT_EQ(doc.m_firstDotColor, 0U);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
}

TEST(Document, NewPictureReplacesDotsAndPicturesButKeepsTheSnapshot)
{
    CdotsDoc doc;
    CHintRecorder views;
    doc.AddView(&views);
    SetDots(doc, "1@0,0 2@5,5");
    doc.SaveUndo(3, false);
    // A scaled image of the old picture would no longer match the new one, so it has to go when
    // the picture is replaced.
    doc.m_pZoomedPicture = std::make_unique<tansy::CBitmap>(4, 4);
    doc.SetPathName("/tmp/old.pwk");
    // The document takes over the bitmap through the unique_ptr, and the caller keeps no pointer
    // to it.
    doc.SetNewPicture(std::make_unique<tansy::CBitmap>(8, 6));
    EXPECT_EQ(doc.GetDotCount(), 0);
    // Unlike ClearByMode, this leaves the saved dots in place, so the layout from before the new
    // picture can still be brought back.
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(doc.m_pZoomedPicture, nullptr);
    ASSERT_NE(doc.m_pPicture, nullptr);
    EXPECT_EQ(doc.m_pPicture->Width(), 8);
    EXPECT_EQ(doc.GetTitle(), "untitled");
    // Only the title is reset. The path keeps its old value, so the two no longer agree after a
    // new picture.
    EXPECT_EQ(doc.GetPathName(), "/tmp/old.pwk");
    EXPECT_EQ(views.m_hints, std::vector<long>{kHintNewPicture});
    doc.SetNewPicture(nullptr);
    EXPECT_EQ(views.m_hints.size(), 1U);  // no picture, no hint
    EXPECT_TRUE(doc.IsModified());
}

TEST(Document, LabelFontFollowsTheZoom)
{
    CdotsDoc doc;
    const tansy::CFont font = doc.CreateLabelFont(150);
    // The height grows with the zoom: 24 at 150 % corresponds to 16 at 100 %. The weight 400 is
    // the normal one in Windows fonts.
    EXPECT_EQ(font.m_logFont.lfHeight, 24);
    EXPECT_EQ(font.m_logFont.lfWeight, 400);
    EXPECT_EQ(font.m_logFont.lfFaceName, "Arial");
}

}  // namespace
