#pragma once
// The frame's toolbar and status bar.

#include "platform/core/WinTypes.h"
#include "platform/ui/WindowStyles.h"

#include <string>
#include <vector>

class QLabel;
class QStatusBar;
class QToolBar;

namespace tansy {

class CFrameWnd;

// Control bar styles, as the frame's OnCreate gives them.
enum ControlBarStyle : unsigned {
    CBRS_ALIGN_LEFT = 0x1000,
    CBRS_ALIGN_TOP = 0x2000,
    CBRS_ALIGN_RIGHT = 0x4000,
    CBRS_ALIGN_BOTTOM = 0x8000,
    CBRS_ALIGN_ANY = 0xF000,
    CBRS_LEFT = CBRS_ALIGN_LEFT,
    CBRS_BOTTOM = CBRS_ALIGN_BOTTOM,
    CBRS_TOOLTIPS = 0x0010,
    CBRS_FLYBY = 0x0020,
    CBRS_SIZE_DYNAMIC = 0x0400,
};

class CToolBar {
public:
    // Creates the bar in the frame (not yet docked). Returns false on failure.
    bool Create(CFrameWnd* frame, unsigned style, unsigned id);
    // Loads the buttons, their images and prompts from toolbar resource id.
    bool LoadToolBar(unsigned id);
    unsigned GetBarStyle() const { return m_style; }
    void SetBarStyle(unsigned style);
    void EnableDocking(unsigned sides);
    QToolBar* GetSafeBar() const { return m_bar; }
    // Sets each button's enabled and checked state from the update handlers.
    void UpdateButtons();

private:
    CFrameWnd* m_frame = nullptr;
    QToolBar* m_bar = nullptr;
    unsigned m_style = 0;
};

class CStatusBar {
public:
    bool Create(CFrameWnd* frame, unsigned style, unsigned id);
    // Pane 0 is the message pane (ID_SEPARATOR); each further id is a pane
    // sized to fit the string of that id.
    bool SetIndicators(const std::vector<unsigned>& ids);
    bool SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;
    // The message pane shows text, or the idle prompt when text is empty.
    void SetMessage(const std::string& text);
    QStatusBar* GetSafeBar() const { return m_bar; }

private:
    QStatusBar* m_bar = nullptr;
    std::vector<QLabel*> m_panes;
};

inline constexpr unsigned ID_SEPARATOR = 0;

}  // namespace tansy
