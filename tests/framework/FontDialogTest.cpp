// The real font dialog, answered from inside its modal run: what it gives
// back as a LOGFONT, and that a face the desktop lacks keeps its name unless
// another face is picked.
#include "platform/framework/FontDialog.h"
#include "platform/framework/Wnd.h"

#include <QApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace tansy;

namespace {

// Runs the dialog; act sees it once it shows, then OK is pressed.
int RunAndAccept(CFontDialog& dialog, const std::function<void(QFontDialog&)>& act)
{
    // DoModal blocks, so the timer has to be set beforehand; it fires once the dialog's own event
    // loop runs. The lambda takes a copy of act.
    QTimer::singleShot(0, [act] {
        auto* shown = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        act(*shown);
        shown->accept();
    });
    return dialog.DoModal();
}

// In a LOGFONT a negative height is the character height and a positive one the cell height; the
// tests use both signs.
LOGFONT Arial(int height)
{
    LOGFONT lf;
    lf.lfFaceName = "Arial";
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    return lf;
}

TEST(FontDialog, ASizeAloneKeepsTheFaceAskedFor)
{
    const LOGFONT initial = Arial(-16);
    CFontDialog dialog(&initial, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    int framesShown = 0;
    ASSERT_EQ(RunAndAccept(dialog,
                           [&](QFontDialog& shown) {
                               for (const QGroupBox* box : shown.findChildren<QGroupBox*>()) {
                                   // isVisibleTo asks whether the box would show along with the
                                   // dialog, so the count does not depend on the dialog's own
                                   // state on the screen.
                                   framesShown += box->isVisibleTo(&shown) ? 1 : 0;
                               }
                               QFont font = shown.currentFont();
                               font.setPointSize(27);
                               shown.setCurrentFont(font);
                           }),
              IDOK);
    EXPECT_EQ(framesShown, 1) << "the sample only, no effects";
    // The face must stay "Arial" even where the desktop substitutes another font for it, since
    // only the size was changed.
    EXPECT_EQ(dialog.m_lf.lfFaceName, "Arial");
    EXPECT_EQ(dialog.m_lf.lfHeight, FontPointsToHeight(27));
    // At 96 dots per inch, 27 points are 27 * 96 / 72 = 36 pixels, negative as a character height.
    EXPECT_EQ(dialog.m_lf.lfHeight, -36);
    EXPECT_EQ(dialog.m_lf.lfWeight, FW_NORMAL);
}

TEST(FontDialog, AnotherFaceAndBoldComeBack)
{
    const LOGFONT initial = Arial(16);
    CFontDialog dialog(&initial, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    QString picked;
    ASSERT_EQ(RunAndAccept(dialog,
                           [&](QFontDialog& shown) {
                               QFont font("DejaVu Serif", 14, QFont::Bold);
                               shown.setCurrentFont(font);
                               // The family is read back from the dialog, because it may differ
                               // from the one asked for if that font is not installed.
                               picked = shown.currentFont().family();
                           }),
              IDOK);
    // With no different face to pick, the comparison below would prove nothing, so the test is
    // skipped.
    if (picked.isEmpty() || picked == "Arial") {
        GTEST_SKIP() << "no second face on this desktop";
    }
    EXPECT_EQ(dialog.m_lf.lfFaceName, picked.toStdString());
    EXPECT_EQ(dialog.m_lf.lfWeight, QFont::Bold);
}

TEST(FontDialog, CancelLeavesTheLogFontAsItWas)
{
    const LOGFONT initial = Arial(16);
    CFontDialog dialog(&initial, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The whole structure is compared, so a cancelled dialog may not even turn the positive height
    // into a negative one.
    EXPECT_EQ(dialog.m_lf, initial);
}

}  // namespace
