#pragma once
// The frame window: the program's top-level window with its menu, keys,
// bars and the view in its client area. Commands from the menu, the toolbar
// and the keys are routed through the active view, the view's document, the
// frame and the application, in that order; the first target that handles a
// command runs it, so a view can take a command over from the document or
// the application. Before a menu opens, while the toolbar is shown and before a key
// acts, the same targets' update handlers decide whether the command is
// enabled and checked; a disabled command is never executed.

#include "platform/core/CmdTarget.h"
#include "platform/framework/Wnd.h"
#include "platform/ui/ShowCommands.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace tansy {

class CDocument;
class CFrameWidget;
class CStatusBar;
class CView;

class CFrameWnd : public CWnd, public CCmdTarget {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window with the menu, accelerators, icon and title of
    // resource id, then calls OnCreate. Returns false when OnCreate fails.
    bool LoadFrame(unsigned resourceId);
    // Window creation: the frame's bars are made here. 0 or -1 (failure).
    virtual int OnCreate() { return 0; }
    virtual bool PreCreateWindow() { return true; }

    QMainWindow* GetMainWindow() const;

    // The view in the client area (owned by the frame).
    void SetView(std::unique_ptr<CView> view);
    CView* GetActiveView() const { return m_view.get(); }
    CDocument* GetActiveDocument() const;
    void DestroyView();

    // The frame's status bar, which views write their panes into.
    virtual CStatusBar* GetMessageBar() { return nullptr; }

    // The state of a command after its update handler (or enabled and
    // unchecked when no target has one).
    CCmdUI GetCommandState(unsigned id);
    // Runs a command if its update handler leaves it enabled. Returns true
    // when a target ran it.
    bool RouteCommand(unsigned id);

    // The frame's own commands: View / Toolbar, View / Status Bar and help.
    void OnViewToolbar();
    void OnViewStatusBar();
    void OnUpdateViewToolbar(CCmdUI& ui);
    void OnUpdateViewStatusBar(CCmdUI& ui);

    // Docking: the frame takes the toolbar on any side it allows.
    void EnableDocking(unsigned sides);
    void DockControlBar(class CToolBar* bar);
    CToolBar* GetToolBar() const { return m_toolBar; }

    // A dropped file is opened like a recent file.
    void DragAcceptFiles(bool accept = true);
    virtual void OnDropFiles(const std::vector<std::string>& paths);

    void ShowWindow(int showCommand);
    // Shows the frame the first time, with the application's show state
    // for the main window.
    void ActivateFrame();
    // After a document was made or opened: shows the frame the first time,
    // and tells the view of it.
    void InitialUpdateFrame(CDocument* document, bool makeVisible);
    void OnUpdateFrameTitle();
    // Menu and toolbar states and the title, as the platform refreshes them
    // when the program is idle.
    void OnIdleUpdate();

    // Closing: asks to save a modified document; returns false to stay open.
    virtual bool OnClose();

    // Palette handlers, called when the frame is activated.
    virtual bool OnQueryNewPalette() { return false; }
    virtual void OnPaletteChanged(CWnd* /*focusWnd*/) {}

    // Context help mode (Shift+F1): the next click on a control explains it.
    void OnContextHelp();
    void OnHelp();
    void OnHelpFinder();

    // Rebuilds the recent-file entries of the File menu.
    void UpdateRecentFileMenu();

protected:
    bool OnCmdMsg(CCommandMsg& msg) override;

private:
    static const CommandEntry<CFrameWnd> kMessageMap[];
    friend class CFrameWidget;
    void BuildMenu(QMenu* menu, const std::vector<struct MenuItem>& items);
    void BuildAccelerators(unsigned resourceId);
    void UpdateMenu(QMenu* menu);
    std::vector<CCmdTarget*> RouteTargets();

    CFrameWidget* m_frame = nullptr;
    std::unique_ptr<CView> m_view;
    CToolBar* m_toolBar = nullptr;
    unsigned m_dockSides = 0;
    unsigned m_resourceId = 0;
    std::string m_windowTitle;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    std::vector<QAction*> m_recentActions;
    bool m_shown = false;
};

}  // namespace tansy
