#pragma once
// The game's one top-level window: the menu, a toolbar of large buttons
// docked at the left edge, and a status bar with the zoom pane.

#include "platform/framework/ControlBars.h"
#include "platform/framework/FrameWnd.h"

class CMainFrame : public tansy::CFrameWnd {
public:
    int OnCreate() override;
    bool PreCreateWindow() override { return CFrameWnd::PreCreateWindow(); }
    tansy::CStatusBar* GetMessageBar() override { return &m_wndStatusBar; }

    // The picture palette is realised when the frame gains the focus or
    // another window changed the system palette.
    bool OnQueryNewPalette() override;
    void OnPaletteChanged(tansy::CWnd* focusWnd) override;
    // A file dropped on the window is read as its name says (a drawing, a
    // bitmap or a GIF picture), whatever the Open dialog last chose.
    void OnDropFiles(const std::vector<std::string>& paths) override;

    tansy::CStatusBar m_wndStatusBar;
    tansy::CToolBar m_wndToolBar;
};
