// Mouse messages of the view, in client coordinates, with the platform's
// double-click rule: the press of a second quick click is a double click.

#include "platform/framework/View.h"

#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

class CMouseView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnLButtonDown(unsigned flags, POINT p) override { Log("LDown", flags, p); }
    void OnLButtonUp(unsigned flags, POINT p) override { Log("LUp", flags, p); }
    void OnLButtonDblClk(unsigned flags, POINT p) override { Log("LDbl", flags, p); }
    void OnRButtonDown(unsigned flags, POINT p) override { Log("RDown", flags, p); }
    void OnRButtonUp(unsigned flags, POINT p) override { Log("RUp", flags, p); }
    void OnRButtonDblClk(unsigned flags, POINT p) override { Log("RDbl", flags, p); }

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
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseDClick(client, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // QTest's double click is the double-click message alone.
    const std::vector<std::string> expected = {"LDown 10,20", "LUp 10,20", "RDbl 30,40 shift", "LDbl 5,6"};
    EXPECT_EQ(view.m_log, expected);
}

}  // namespace
