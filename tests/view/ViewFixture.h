#pragma once
// A drawing view on a real window surface, without a frame: the document,
// the view joined to it, and a host window sized so that the view's client
// area (inside any scroll bars) has the size a test asks for.

#include "model/dotsDoc.h"
#include "platform/core/Profile.h"
#include "platform/gdi/WindowSurface.h"
#include "view/dotsView.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace viewtest {

constexpr QRgb kWhite = 0xFFFFFFFFU;
constexpr QRgb kGrey = 0xFFC0C0C0U;
constexpr QRgb kRed = 0xFFFF0000U;

struct CViewFixture : testing::Test {
    CViewFixture()
    {
        // Every test starts from the default settings, whatever an earlier
        // view wrote back.
        tansy::WritePrivateProfileString(kAppSection, nullptr, nullptr, kIniFile);
        m_view = std::make_unique<CdotsView>();
        m_view->SetDocument(&m_doc);
        m_host.resize(1600, 1200);
        m_host.show();
        EXPECT_TRUE(m_view->Create(&m_host, nullptr));
        m_view->GetOuterWidget()->show();
    }
    ~CViewFixture() override { m_view.reset(); }

    CdotsView& View() { return *m_view; }
    tansy::CWindowSurface& Surface() { return *m_view->GetSurface(); }
    const QImage& Pixels() { return m_view->GetSurface()->Image(); }

    // Gives the document a picture of one colour and tells the view.
    void SetPicture(int width, int height, std::uint32_t color = 0xFFFF0000U)
    {
        m_doc.m_pPicture = std::make_unique<tansy::CBitmap>(width, height, color);
        m_doc.UpdateAllViews(kHintNewPicture);
        Settle();
    }

    // Sizes the view so that its client area is width x height once the
    // scroll bars that the current extent needs are shown.
    void SetClientSize(int width, int height)
    {
        QWidget* outer = m_view->GetOuterWidget();
        const int bar = outer->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, outer);
        const tansy::SIZE total = m_view->GetTotalSize();
        int w = width;
        int h = height;
        // A bar is needed in a direction where the total is larger than the client.
        if (total.cx > width) {
            h += bar;
        }
        if (total.cy > height) {
            w += bar;
        }
        outer->resize(w, h);
        Settle();
    }

    // Lets pending resize and paint work happen, then paints what is invalid.
    void Settle()
    {
        QApplication::sendPostedEvents();
        m_view->UpdateWindow();
    }

    bool NothingInvalid()
    {
        tansy::RECT box;
        return !Surface().GetUpdateRect(box);
    }

    CdotsDoc m_doc;
    std::unique_ptr<CdotsView> m_view;
    QWidget m_host;
};

}  // namespace viewtest
