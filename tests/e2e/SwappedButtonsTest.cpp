// The desktop's left-handed mouse setting as the game reads it, on a real
// X display (run under Xvfb): the pointer mapping is swapped and restored
// while the application runs, and each question sees the mapping of the
// moment.
#include "platform/ui/SystemMetrics.h"

#include <QApplication>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <vector>

// Last: its macros would clash with the test framework's names.
#include <X11/Xlib.h>

namespace {

TEST(SwappedButtons, FollowTheDisplaysPointerMapping)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "not on an X display";
    Display* display = x11->display();
    ASSERT_NE(display, nullptr);
    std::vector<unsigned char> plain(32);
    const int count = XGetPointerMapping(display, plain.data(), static_cast<int>(plain.size()));
    ASSERT_GE(count, 3);
    plain.resize(static_cast<std::size_t>(count));

    EXPECT_EQ(tansy::GetSystemMetrics(tansy::SM_SWAPBUTTON), plain[0] == 3 ? 1 : 0);
    std::vector<unsigned char> swapped = plain;
    swapped[0] = 3;
    swapped[2] = 1;
    ASSERT_EQ(XSetPointerMapping(display, swapped.data(), count), MappingSuccess);
    EXPECT_EQ(tansy::GetSystemMetrics(tansy::SM_SWAPBUTTON), 1);
    swapped[0] = 1;
    swapped[2] = 3;
    ASSERT_EQ(XSetPointerMapping(display, swapped.data(), count), MappingSuccess);
    EXPECT_EQ(tansy::GetSystemMetrics(tansy::SM_SWAPBUTTON), 0);
    XSetPointerMapping(display, plain.data(), count);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
