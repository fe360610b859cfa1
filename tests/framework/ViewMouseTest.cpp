// Mouse and key messages of the view, in client coordinates, with the
// platform's double-click rule: the press of a second quick click is a
// double click. Keys arrive with their virtual key codes; the cursor, the
// focus and the pointer's position are the window's services.

#include "platform/framework/View.h"

#include <QCursor>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

// Records the mouse and key messages a view receives as short strings, so that a test can compare
// the whole sequence, order included, with an expected list. QTest sends events to the client
// widget, the view turns them into handler calls, and the overrides append to the log. The last
// test uses the same view without the log, to check cursor, focus and coordinate conversion. Each
// test creates the view before asking for its widget.
class CMouseView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnLButtonDown(unsigned flags, POINT p) override { Log("LDown", flags, p); }
    void OnLButtonUp(unsigned flags, POINT p) override { Log("LUp", flags, p); }
    void OnLButtonDblClk(unsigned flags, POINT p) override { Log("LDbl", flags, p); }
    void OnRButtonDown(unsigned flags, POINT p) override { Log("RDown", flags, p); }
    void OnRButtonUp(unsigned flags, POINT p) override { Log("RUp", flags, p); }
    void OnRButtonDblClk(unsigned flags, POINT p) override { Log("RDbl", flags, p); }
    void OnKeyDown(unsigned key, unsigned repeat, unsigned) override
    {
        m_log.push_back("Key " + std::to_string(key) + " x" + std::to_string(repeat));
    }

    // Builds entries such as "RDbl 30,40 shift". Of the flags only MK_SHIFT leaves a trace, so
    // other modifiers or buttons would go unnoticed.
    void Log(const char* what, unsigned flags, POINT p)
    {
        m_log.push_back(std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y) +
                        ((flags & MK_SHIFT) ? " shift" : ""));
    }
    std::vector<std::string> m_log;
};

TEST(ViewMouseTest, ClicksAndDoubleClicksReachTheirHandlers)
{
    CMouseView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr));
    QWidget* client = view.GetSafeHwnd();
    client->resize(200, 100);
    client->show();
    // A click is a press and a release, so it leaves two entries, LDown and LUp.
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseDClick(client, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // QTest's double click is the double-click message alone.
    const std::vector<std::string> expected = {"LDown 10,20", "LUp 10,20", "RDbl 30,40 shift", "LDbl 5,6"};
    EXPECT_EQ(view.m_log, expected);
}

TEST(ViewMouseTest, KeysReachOnKeyDownWithTheirVirtualKeyCodes)
{
    CMouseView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr));
    QWidget* client = view.GetSafeHwnd();
    client->resize(200, 100);
    client->show();
    QTest::keyClick(client, Qt::Key_Left);
    QTest::keyClick(client, Qt::Key_Down);
    QTest::keyClick(client, Qt::Key_Shift);
    QTest::keyClick(client, Qt::Key_Q);
    QTest::keyClick(client, Qt::Key_F13);  // a key without a code here
    // The codes are left arrow 37, down arrow 40, Shift 16 and the letter Q 81. A key without a
    // code still reaches the handler, with 0.
    const std::vector<std::string> expected = {"Key 37 x1", "Key 40 x1", "Key 16 x1", "Key 81 x1", "Key 0 x1"};
    EXPECT_EQ(view.m_log, expected);
}

TEST(ViewMouseTest, TheCursorCoversTheWholeViewAndTheFocusIsAsked)
{
    CMouseView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr));
    QWidget* client = view.GetSafeHwnd();
    client->resize(200, 100);
    client->show();
    client->activateWindow();
    // Qt gives a widget the keyboard focus only in the active window, so the focus checks below
    // mean nothing until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(client));
    const HCURSOR cross = std::make_shared<const QCursor>(Qt::CrossCursor);
    view.SetCursor(cross);
    // Read from the outer widget, not the client, to show that the cursor applies to the whole
    // view.
    EXPECT_EQ(view.GetOuterWidget()->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(view.OnSetCursor()) << "the default answers with the class's arrow";
    EXPECT_EQ(view.GetOuterWidget()->cursor().shape(), Qt::ArrowCursor);

    client->setFocus();
    EXPECT_TRUE(view.HasFocus());
    client->clearFocus();
    EXPECT_FALSE(view.HasFocus());

    // Only the round trip is checked, so the result does not depend on where the window manager
    // puts the window.
    POINT p{3, 4};
    view.ClientToScreen(&p);
    view.ScreenToClient(&p);
    EXPECT_EQ(p, (POINT{3, 4}));
}

}  // namespace
