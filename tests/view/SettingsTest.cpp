// The view's four settings: read when it is made, with their defaults, and
// written back in order when it goes.
#include "platform/core/Profile.h"
#include "tests/support/TestEnvironment.h"
#include "view/dotsView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void ClearSettings()
{
    tansy::WritePrivateProfileString(kAppSection, nullptr, nullptr, kIniFile);
}

TEST(ViewSettings, MissingKeysGiveTheDefaults)
{
    ClearSettings();
    CdotsView view;
    EXPECT_EQ(view.m_labelType, 0);
    EXPECT_FALSE(view.m_highlightNext);
    EXPECT_TRUE(view.m_patternBack);
    EXPECT_FALSE(view.m_perfectFit);
    EXPECT_EQ(view.m_zoom, 100);
    EXPECT_EQ(view.m_currentDot, CdotsView::kNoDot);
    EXPECT_EQ(view.m_rubberEnd, (tansy::POINT{-1, -1}));
    EXPECT_EQ(view.m_invalidateMargin, 8);
    EXPECT_EQ(view.GetTotalSize(), (tansy::SIZE{100, 100}));
}

TEST(ViewSettings, StoredValuesAreReadAndWrittenBackInOrder)
{
    ClearSettings();
    tansy::WritePrivateProfileString("PipWik", "TYPE", "1", kIniFile);
    // Any nonzero flag is on, and comes back as it was stored.
    tansy::WritePrivateProfileString(kAppSection, "hlight", "5", kIniFile);
    tansy::WritePrivateProfileString(kAppSection, "tnback", "0", kIniFile);
    tansy::WritePrivateProfileString(kAppSection, "perf_fit", "1", kIniFile);
    {
        auto view = std::make_unique<CdotsView>();
        EXPECT_EQ(view->m_labelType, 1);
        EXPECT_TRUE(view->m_highlightNext);
        EXPECT_FALSE(view->m_patternBack);
        EXPECT_TRUE(view->m_perfectFit);
        // The Options sheet may leave no label kind chosen.
        view->m_labelType = -1;
        view->m_perfectFit = false;
    }
    const std::string text = pwtest::ReadFile(tansy::ProfileHostPath(kIniFile));
    const auto type = text.find("=-1");
    const auto hlight = text.find("hlight=5");
    const auto tnback = text.find("tnback=0");
    const auto perf = text.find("perf_fit=0");
    ASSERT_NE(type, std::string::npos) << text;
    ASSERT_NE(hlight, std::string::npos) << text;
    ASSERT_NE(tnback, std::string::npos) << text;
    ASSERT_NE(perf, std::string::npos) << text;
    EXPECT_LT(type, hlight);
    EXPECT_LT(hlight, tnback);
    EXPECT_LT(tnback, perf);
    CdotsView again;
    EXPECT_EQ(again.m_labelType, -1);
}

}  // namespace
