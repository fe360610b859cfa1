// The game: a second start with a file hands it to the running game and
// ends; otherwise the application starts, runs and says good-bye.

#include "app/PipwikApp.h"
#include "model/EarlyDrawingRead.h"
#include "platform/core/SessionBusSearch.h"
#include "platform/core/Sound.h"
#include "platform/shell/InstanceChannel.h"
#include "platform/sound/LoadedSoundDevice.h"
#include "platform/ui/NamedFormatIcons.h"
#include "resources/art/Art.h"
#include "platform/ui/StartWarmUps.h"
#include "view/dotsView.h"

#include <QApplication>
#include <QStringList>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char kInstanceName[] = "pipwik";

// A start with a file begins reading it at once, beside the toolkit's own
// start; the document checks that the file is still the one read.
std::unique_ptr<CEarlyDrawingRead> StartReadingNamedFile(int argc, char** argv)
{
    tansy::CCommandLineInfo info;
    tansy::ParseCommandLineArgs(std::vector<std::string>(argv + 1, argv + argc), info);
    if (info.m_strFileName.empty()) {
        return nullptr;
    }
    return std::make_unique<CEarlyDrawingRead>(info.m_strFileName);
}

}  // namespace

int main(int argc, char** argv)
{
    tansy::DeclareMissingSessionBus();
    // The font thread is made first: made while the read had begun, it took
    // the interface thread 0.6 ms longer to make.
    const std::jthread fonts = tansy::LoadFontConfigurationEarly();
    const std::unique_ptr<CEarlyDrawingRead> earlyRead = StartReadingNamedFile(argc, argv);
    QApplication qtApp(argc, argv);
    const std::jthread sessionBus = tansy::ConnectSessionBusEarly();
    const std::jthread firstFont = tansy::FindApplicationFontEarly();
    const std::jthread art = tansy::ReadArtEarly(pwart::FirstWindowArt());
    const std::jthread cursorSettings = tansy::LoadCursorSettingsEarly();
    tansy::UseNamedFormatStyleIcons();
    std::vector<std::string> args;
    const QStringList qtArgs = QApplication::arguments();
    for (qsizetype i = 1; i < qtArgs.size(); ++i) {
        args.push_back(qtArgs[i].toStdString());
    }

    tansy::CCommandLineInfo cmdInfo;
    tansy::ParseCommandLineArgs(args, cmdInfo);
    const std::string& file = cmdInfo.m_strFileName;
    // Printing is done by this start itself; only opening is handed over.
    if (cmdInfo.m_nShellCommand == tansy::CCommandLineInfo::FileOpen &&
        tansy::HandOverToRunningInstance(kInstanceName, file)) {
        return 0;
    }

    tansy::CLoadedSoundDevice sound;
    tansy::SetSoundDevice(&sound);
    int code = 1;
    {
        CPipwikApp app([] { return std::make_unique<CdotsView>(); });
        app.SetArguments(args);
        app.UseEarlyRead(earlyRead.get());
        if (app.InitInstance()) {
            code = app.Run();
        } else if (app.m_printedFromShell) {
            code = 0;
        }
    }
    tansy::SetSoundDevice(nullptr);
    return code;
}
