#pragma once
// The game started for a test with the real drawing view in its frame, in a
// folder holding one small drawing, with no settings file left from before.

#include "tests/app_gui/AppFixture.h"

#include "app/MainFrame.h"
#include "platform/core/Profile.h"
#include "view/dotsView.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

namespace apptest {

class CRealViewFixture : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove(tansy::ProfileHostPath("TNSW.INI"));
        WriteDrawing(m_dir.File("a.pwk"));
        m_app = std::make_unique<CPipwikApp>([] { return std::make_unique<CdotsView>(); });
        m_app->m_refreshShellCaches = false;
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = static_cast<CMainFrame*>(m_app->m_pMainWnd);
        m_frame->GetMainWindow()->resize(800, 600);
    }

    CdotsView& View() { return *static_cast<CdotsView*>(m_frame->GetActiveView()); }

    pwtest::TempDir m_dir;
    CCurrentDirectory m_cwd{m_dir.Path()};
    std::unique_ptr<CPipwikApp> m_app;
    CMainFrame* m_frame = nullptr;
};

}  // namespace apptest
