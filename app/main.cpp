// The game: a second start with a file hands it to the running game and
// ends; otherwise the application starts, runs and says good-bye.

#include "app/PipwikApp.h"
#include "platform/core/Sound.h"
#include "platform/shell/InstanceChannel.h"
#include "platform/sound/QtSoundDevice.h"
#include "view/dotsView.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <string>
#include <vector>

namespace {

constexpr char kInstanceName[] = "pipwik";

// The file named on the command line, as an absolute path, or empty.
std::string FileArgument(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (!arg.empty() && arg[0] != '-') {
            return QFileInfo(QString::fromStdString(arg)).absoluteFilePath().toStdString();
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    std::vector<std::string> args;
    const QStringList qtArgs = QApplication::arguments();
    for (qsizetype i = 1; i < qtArgs.size(); ++i) {
        args.push_back(qtArgs[i].toStdString());
    }

    const std::string file = FileArgument(args);
    if (!file.empty() && tansy::HandOverToRunningInstance(kInstanceName, file)) {
        return 0;
    }

    tansy::CQtSoundDevice sound;
    tansy::SetSoundDevice(&sound);
    int code = 1;
    {
        CPipwikApp app([] { return std::make_unique<CdotsView>(); });
        app.SetArguments(args);
        if (app.InitInstance()) {
            code = app.Run();
        }
    }
    tansy::SetSoundDevice(nullptr);
    return code;
}
