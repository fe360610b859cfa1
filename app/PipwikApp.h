#pragma once
// The game's application object: start-up in its fixed order, the message
// loop with the help topic and the good-bye cue, the global settings (kept
// in TNSW.INI and written back when the object goes), and the commands that
// pick a drawing: Open, Next Drawing, Select Drawing, plus About.

#include "applogic/AppSettings.h"
#include "applogic/NextDrawing.h"
#include "platform/framework/WinApp.h"

#include <memory>

class CEarlyDrawingRead;
class CSelectorHost;

class CPipwikApp : public tansy::CWinApp, public CAppSettings {
public:
    using ViewFactory = tansy::CSingleDocTemplate::ViewFactory;

    // The view class comes from the program (the drawing view) or a test.
    explicit CPipwikApp(ViewFactory makeView);
    ~CPipwikApp() override;

    // The document's first open of a drawing takes this read of it when it
    // is still the file read (not owned; it outlives the application).
    void UseEarlyRead(CEarlyDrawingRead* read) { m_earlyRead = read; }

    bool InitInstance() override;
    int Run() override;

    void OnAppAbout();
    void OnFileOpen();
    void OnNextDrawing();
    void OnSelectDrawing();
    void OnUpdateAlwaysEnabled(tansy::CCmdUI& ui);

    // The Next Drawing history (m_recentPicks, m_recentCount).
    CNextDrawingPicker m_picker;

protected:
    bool OnCmdMsg(tansy::CCommandMsg& msg) override;

private:
    static const tansy::CommandEntry<CPipwikApp> kMessageMap[];
    ViewFactory m_makeView;
    bool m_settingsLoaded = false;
    CEarlyDrawingRead* m_earlyRead = nullptr;
    // What the drawing selector asks of the application while it exists.
    std::unique_ptr<CSelectorHost> m_selectorHost;
};

// The application object, while it exists.
CPipwikApp* GetPipwikApp();
