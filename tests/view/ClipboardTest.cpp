// Copy and Paste through a recording clipboard: what the copy shows at the
// zoom in each mode, what a paste does to the drawing and its undo copy,
// and pictures that are refused with a message and change nothing.
#include "tests/model/ModelFixtures.h"
#include "tests/support/DialogRecorders.h"
#include "tests/view/ViewFixture.h"

#include "platform/ui/Clipboard.h"

using namespace tansy;
using viewtest::CViewFixture;
using viewtest::kRed;
using viewtest::kWhite;

namespace {

// Remembers the last bitmap copied and hands out the picture a test sets.
class CFakeClipboard : public CClipboard {
public:
    // Puts itself in place as the program's clipboard for as long as it lives, so the view's
    // commands reach it without being told about it.
    CFakeClipboard() { SetClipboard(this); }
    ~CFakeClipboard() override { SetClipboard(nullptr); }
    // A copy would not be the registered clipboard, yet its destructor would still unregister the
    // original.
    CFakeClipboard(const CFakeClipboard&) = delete;
    CFakeClipboard& operator=(const CFakeClipboard&) = delete;

    bool OffersPicture() const override { return static_cast<bool>(m_next); }
    bool SetBitmap(const CBitmap& bitmap) override
    {
        // Keeps a bitmap of its own, since the argument is only borrowed for the call. Each copy
        // replaces the one before, which ends any reference to the earlier bitmap.
        m_copied = std::make_unique<CBitmap>(bitmap);
        return true;
    }
    ClipboardPicture GetPicture(const SizeCheck& sizeAllowed) override
    {
        // The size check is handed on, so that a test can call it as a real clipboard would. With
        // nothing set, the view gets a default picture.
        return m_next ? m_next(sizeAllowed) : ClipboardPicture{};
    }

    std::unique_ptr<CBitmap> m_copied;
    std::function<ClipboardPicture(const SizeCheck&)> m_next;
};

ClipboardPicture Bitmap(int width, int height, std::uint32_t color)
{
    ClipboardPicture picture;
    picture.kind = ClipboardPicture::Kind::bitmap;
    picture.bitmap = std::make_unique<CBitmap>(width, height, color);
    return picture;
}

ClipboardPicture Vector(MetafilePict pict)
{
    ClipboardPicture picture;
    picture.kind = ClipboardPicture::Kind::vector;
    picture.pict = pict;
    // Plays as plain green at whatever size is asked for, so the resulting bitmap reveals the size
    // the view worked out from the extents.
    picture.play = [](int cx, int cy) { return std::make_unique<CBitmap>(cx, cy, 0xFF00FF00U); };
    return picture;
}

constexpr COLORREF kYellowBack = RGB(255, 255, 0);

// The fake clipboard and the box recorder are members, so they are in place before the
// constructor's body runs and are gone before the base fixture is torn down.
struct CClipboardFixture : CViewFixture {
    CClipboardFixture()
    {
        SetPicture(320, 200);  // red
        // A background that is neither white nor the picture's red, so the white checks below
        // would notice if the background colour were used instead.
        m_doc.m_backColor = kYellowBack;
        // The dots make a horizontal line from x 40 to 280 at y 50, then a vertical one from y 50
        // to 150 at x 280. The tests pick pixels halfway along these lines.
        pwtest::SetDots(m_doc, "1@40,50 2@280,50 3@280,150");
    }

    bool CopyEnabled()
    {
        // Asks the view's update handler, as a menu would before it is shown, and reads back the
        // state it set.
        CCmdUI ui(ID_EDIT_COPY);
        View().OnUpdateEditCopy(ui);
        return ui.m_enabled;
    }

    CFakeClipboard m_clipboard;
    pwtest::CBoxRecorder m_boxes;
};

TEST_F(CClipboardFixture, CopyIsTheDrawingAtTheZoomWithThePictureAsTheWindowShowsIt)
{
    m_doc.m_mode = kModeDotLayout;
    View().SetZoom(ID_VIEW_ZOOMIN);
    View().OnEditCopy();
    ASSERT_TRUE(m_clipboard.m_copied);
    // One step in from the plain size doubles it: 320 x 200 becomes 640 x 400.
    EXPECT_EQ(m_clipboard.m_copied->Width(), 640);
    EXPECT_EQ(m_clipboard.m_copied->Height(), 400);
    // Far from the dots, whose last one is at (560, 300) at this zoom, so only the picture can
    // show here.
    EXPECT_EQ(m_clipboard.m_copied->Pixel(600, 380), kRed);
    // The first dot, at twice its place, is drawn in its colour.
    EXPECT_NE(m_clipboard.m_copied->Pixel(80, 100), kRed);
}

TEST_F(CClipboardFixture, APlayCopyHidesThePictureAsWhiteUntilTheDrawingIsDone)
{
    m_doc.m_mode = kModePlaying;
    m_doc.GetDot(0)->m_link = 1;  // the first line is joined
    View().OnEditCopy();
    ASSERT_TRUE(m_clipboard.m_copied);
    // This refers to the bitmap the clipboard holds now. The next OnEditCopy replaces it, so all
    // the checks on it have to come before that call.
    const CBitmap& before = *m_clipboard.m_copied;
    EXPECT_EQ(before.Pixel(10, 190), kWhite) << "white, not the background colour";
    // Halfway along the first line, which the link set above has joined; (280, 100) below is
    // halfway along the second, still open.
    EXPECT_NE(before.Pixel(160, 50), kWhite) << "the line made so far";
    EXPECT_EQ(before.Pixel(280, 100), kWhite) << "no line that is not made yet";

    View().OnShowCompleted();
    View().OnEditCopy();
    const CBitmap& after = *m_clipboard.m_copied;
    EXPECT_EQ(after.Pixel(10, 190), kRed);
    EXPECT_NE(after.Pixel(280, 100), kRed) << "every line once the drawing is done";
}

TEST_F(CClipboardFixture, CopyNeedsADotAndWithoutAPictureIsTheExtentOnWhite)
{
    EXPECT_TRUE(CopyEnabled());
    m_doc.m_dots.clear();
    EXPECT_FALSE(CopyEnabled());

    // The picture and its zoomed copy are both dropped before the views are told, so that they
    // update from a document that has neither.
    m_doc.m_pPicture.reset();
    m_doc.m_pZoomedPicture.reset();
    m_doc.UpdateAllViews(kHintNewPicture);
    pwtest::SetDots(m_doc, "1@20,20");
    View().OnEditCopy();
    ASSERT_TRUE(m_clipboard.m_copied);
    // No picture gives the size here, and the copy extends well past the single dot at (20, 20).
    // The corner at (90, 90) is white although the document's background is yellow.
    EXPECT_EQ(m_clipboard.m_copied->Width(), 100);
    EXPECT_EQ(m_clipboard.m_copied->Height(), 100);
    EXPECT_EQ(m_clipboard.m_copied->Pixel(90, 90), kWhite);
}

TEST_F(CClipboardFixture, PasteGivesANewUntitledPictureAndUndoBringsTheDotsBack)
{
    m_doc.m_mode = kModeDotLayout;
    m_clipboard.m_next = [](const CClipboard::SizeCheck&) { return Bitmap(150, 90, 0xFF0000FFU); };
    View().OnEditPaste();
    ASSERT_TRUE(m_doc.m_pPicture);
    EXPECT_EQ(m_doc.m_pPicture->Width(), 150);
    EXPECT_EQ(m_doc.m_pPicture->Height(), 90);
    // The old dots go with the old picture; the undo below returns them but leaves the pasted
    // picture in place.
    EXPECT_EQ(m_doc.GetDotCount(), 0);
    EXPECT_EQ(m_doc.GetTitle(), "untitled");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(View().GetTotalSize(), (SIZE{150, 90}));
    EXPECT_TRUE(m_boxes.m_boxes.empty());

    View().OnEditUndo();
    EXPECT_EQ(m_doc.GetDotCount(), 3);
    EXPECT_EQ(m_doc.m_pPicture->Width(), 150) << "the dots come back on the new picture";
}

TEST_F(CClipboardFixture, AVectorPictureIsPlayedAtTheSizeItsExtentsGive)
{
    m_doc.m_mode = kModeDotLayout;
    m_clipboard.m_next = [](const CClipboard::SizeCheck&) { return Vector({MFP_ANISOTROPIC, 0, 0}); };
    // Must be set before the paste, which takes its size from the client area when the extents are
    // zero.
    SetClientSize(500, 300);
    View().OnEditPaste();
    ASSERT_TRUE(m_doc.m_pPicture);
    EXPECT_EQ(m_doc.m_pPicture->Width(), 500) << "no size suggested: the client area";
    EXPECT_EQ(m_doc.m_pPicture->Height(), 300);
    // The green shows that the bitmap came from the play callback.
    EXPECT_EQ(m_doc.m_pPicture->Pixel(10, 10), 0xFF00FF00U);
}

TEST_F(CClipboardFixture, APictureThatCannotBeUsedIsRefusedWithAMessageAndChangesNothing)
{
    m_doc.m_mode = kModeDotLayout;
    // The rows fail at different points: the clipboard's own refusal, whose reason is shown word
    // for word, then a size of zero, a size over the limit, and a playback that yields no bitmap.
    const struct {
        const char* what;
        std::function<ClipboardPicture(const CClipboard::SizeCheck&)> picture;
        const char* message;
    } cases[] = {
        {"refused by the clipboard",
         [](const CClipboard::SizeCheck&) {
             ClipboardPicture p;
             p.kind = ClipboardPicture::Kind::refused;
             p.reason = "The picture on the Clipboard cannot be read.";
             return p;
         },
         "The picture on the Clipboard cannot be read."},
        {"a vector picture of no size",
         [](const CClipboard::SizeCheck&) {
             // Zero extents are an empty picture in this mapping mode, whereas MFP_ANISOTROPIC
             // with zeros falls back to the client area.
             return Vector({MFP_TEXT, 0, 0});
         },
         "The picture on the Clipboard is empty."},
        {"a vector picture beyond the picture limit",
         [](const CClipboard::SizeCheck&) {
             // Each extent still fits a signed 32-bit integer, whose largest value is 2147483647,
             // but even doubling it would not. The row thus covers large values in the size
             // arithmetic too.
             return Vector({MFP_ANISOTROPIC, 2000000000, 2000000000});
         },
         "The picture on the Clipboard is too large."},
        {"a vector picture that cannot be played",
         [](const CClipboard::SizeCheck&) {
             // The 10 x 10 size is acceptable, so the paste gets as far as calling play, which
             // returns null.
             ClipboardPicture p = Vector({MFP_TEXT, 10, 10});
             p.play = [](int, int) { return std::unique_ptr<CBitmap>(); };
             return p;
         },
         "The picture on the Clipboard cannot be read."},
    };
    for (const auto& c : cases) {
        // Boxes from the previous row are dropped, so that exactly one message can be required of
        // each row.
        m_boxes.m_boxes.clear();
        m_clipboard.m_next = c.picture;
        // The address is compared afterwards, so even an identical picture put in its place would
        // fail the test.
        const CBitmap* picture = m_doc.m_pPicture.get();
        View().OnEditPaste();
        EXPECT_EQ(m_doc.m_pPicture.get(), picture) << c.what;
        EXPECT_EQ(m_doc.GetDotCount(), 3) << c.what;
        // Nothing can be undone at the start, and a refused paste must not leave an undo copy
        // behind.
        EXPECT_FALSE(m_doc.CanUndo()) << c.what << ": the undo copy is kept";
        ASSERT_EQ(m_boxes.m_boxes.size(), 1U) << c.what;
        EXPECT_EQ(m_boxes.m_boxes[0].text, c.message);
    }
}

TEST_F(CClipboardFixture, TheSizeCheckRefusesPicturesBeyondTheLimit)
{
    m_doc.m_mode = kModeDotLayout;
    // Both flags start at the opposite of the expected answer, so the test also fails if the view
    // never asks the clipboard for a picture.
    bool small = false;
    bool huge = true;
    m_clipboard.m_next = [&](const CClipboard::SizeCheck& allowed) {
        small = allowed(640, 480);
        huge = allowed(20000, 100);
        // An empty picture ends the paste; only the answers of the size check matter here.
        return ClipboardPicture{};
    };
    View().OnEditPaste();
    EXPECT_TRUE(small);
    EXPECT_FALSE(huge);
}

TEST_F(CClipboardFixture, PasteDoesNothingOutsideDotLayout)
{
    m_doc.m_mode = kModePlaying;
    // A usable bitmap is on offer, so the mode is what stops the paste.
    m_clipboard.m_next = [](const CClipboard::SizeCheck&) { return Bitmap(10, 10, 0xFF0000FFU); };
    View().OnEditPaste();
    EXPECT_EQ(m_doc.m_pPicture->Width(), 320);
    EXPECT_EQ(m_doc.GetDotCount(), 3);
}

}  // namespace
