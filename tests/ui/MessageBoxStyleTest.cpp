// Message boxes of window procedures: "Error" when they name no caption,
// and the default button the style asks for on the real box.
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace tansy;

TEST(MessageBoxStyleTest, ABoxWithoutCaptionIsCaptionedError)
{
    MessageBoxRequest seen;
    // The handler stands in for the real box, so nothing appears on screen. It refers to the local
    // seen, so the old handler must be put back before this test returns.
    auto old = SetMessageBoxHandler([&seen](const MessageBoxRequest& request) {
        seen = request;
        return IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Text", nullptr, MB_ICONSTOP), IDOK);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.style, MB_ICONSTOP);
    SetMessageBoxHandler(old);
}

TEST(MessageBoxStyleTest, TheStyleChoosesTheDefaultButton)
{
    struct Case {
        unsigned style;
        QMessageBox::StandardButton expectedDefault;
        int answer;
    };
    // The last case asks for a third button that an OK box does not have; the default is then its
    // only button.
    const Case cases[] = {
        {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SYSTEMMODAL, QMessageBox::No, IDNO},
        {MB_YESNO, QMessageBox::Yes, IDYES},
        {MB_OK | MB_DEFBUTTON3, QMessageBox::Ok, IDOK},
    };
    for (const Case& c : cases) {
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // MessageBox blocks until it is answered. The timer is queued beforehand and fires inside
        // the box's own event loop, where it notes the default button and clicks it. Without the
        // click the call would not return.
        QTimer::singleShot(0, [&defaultButton] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                    defaultButton = box->standardButton(box->defaultButton());
                    box->defaultButton()->click();
                }
            }
        });
        EXPECT_EQ(MessageBox(nullptr, "Sure?", "Install Error", c.style), c.answer);
        EXPECT_EQ(defaultButton, c.expectedDefault);
    }
}

}  // namespace
