// The desktop registration of the drawing type and the hand-over of a file
// from a second start to the running one.

#include "platform/shell/FileTypeRegistration.h"
#include "platform/shell/InstanceChannel.h"
#include "tests/support/TestEnvironment.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

// Checks the desktop registration through the files it leaves behind and the instance channel
// through a real hand-over inside one process. The registration tests fill a FileTypeRegistration,
// let RegisterFileType write below a temporary home folder and read the results back. The number
// it returns is held against the count of files that should have changed, so repeating a call with
// the same data must give 0. The channel tests have a CInstanceServer listen under a name while a
// second thread hands over a path, with the main thread turning the Qt event loop. Each channel
// test uses its own name, so they don't meet.
FileTypeRegistration Registration(const std::string& program)
{
    FileTypeRegistration reg;
    reg.typeId = "Pipwik.Document";
    reg.typeName = "Pipwik Document";
    // Given in upper case on purpose: the MIME package must list the pattern in both cases, *.pwk
    // and *.PWK.
    reg.extension = ".PWK";
    reg.appName = "Pipwik";
    reg.programPath = program;
    reg.documentIcon = QImage(32, 32, QImage::Format_ARGB32);
    reg.documentIcon.fill(Qt::yellow);
    return reg;
}

TEST(ShellRegistrationTest, WritesTheTypeAndRewritesOnlyWhatChanged)
{
    pwtest::TempDir home;
    // Three files: the MIME package, the desktop entry and the one 32 x 32 document icon, the only
    // image Registration() sets.
    EXPECT_EQ(RegisterFileType(Registration("/opt/pipwik/pipwik"), home.Path(), false), 3);
    const std::string mime = pwtest::ReadFile(home.File("mime/packages/pipwik.xml"));
    EXPECT_NE(mime.find("type=\"application/x-pipwik-document\""), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.pwk\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.PWK\"/>"), std::string::npos);
    const std::string entry = pwtest::ReadFile(home.File("applications/pipwik.desktop"));
    EXPECT_NE(entry.find("Exec=\"/opt/pipwik/pipwik\" %f\n"), std::string::npos);
    // The shell's print verb prints without showing the game.
    EXPECT_NE(entry.find("Actions=Print;\n"), std::string::npos);
    EXPECT_NE(entry.find("[Desktop Action Print]\nName=Print\nExec=\"/opt/pipwik/pipwik\" /p %f\n"),
              std::string::npos);
    EXPECT_NE(entry.find("MimeType=application/x-pipwik-document;\n"), std::string::npos);
    EXPECT_TRUE(pwtest::FileExists(home.File("icons/hicolor/32x32/mimetypes/application-x-pipwik-document.png")));

    EXPECT_EQ(RegisterFileType(Registration("/opt/pipwik/pipwik"), home.Path(), false), 0);
    // A moved program changes the desktop entry only.
    EXPECT_EQ(RegisterFileType(Registration("/usr/games/pipwik"), home.Path(), false), 1);
}

// Each icon goes into the theme's folder of its size; the 64 x 64 ones (the
// art of doubled screens) only when the program has them.
TEST(ShellRegistrationTest, IconsGoIntoTheFoldersOfTheirSizes)
{
    pwtest::TempDir home;
    FileTypeRegistration reg = Registration("/opt/pipwik/pipwik");
    reg.appIcon = QImage(32, 32, QImage::Format_ARGB32);
    reg.appIconSmall = QImage(16, 16, QImage::Format_ARGB32);
    reg.documentIconSmall = QImage(16, 16, QImage::Format_ARGB32);
    reg.appIconLarge = QImage(64, 64, QImage::Format_ARGB32);
    reg.documentIconLarge = QImage(64, 64, QImage::Format_ARGB32);
    for (QImage* image : {&reg.appIcon, &reg.appIconSmall, &reg.documentIconSmall, &reg.appIconLarge,
                          &reg.documentIconLarge}) {
        // A QImage made from a size alone has uninitialised pixels, so each one is filled before
        // it is written out.
        image->fill(Qt::blue);
    }
    // Eight files: the MIME package, the desktop entry, and an application and a document icon in
    // each of three sizes.
    EXPECT_EQ(RegisterFileType(reg, home.Path(), false), 8);
    for (const char* size : {"16x16", "32x32", "64x64"}) {
        SCOPED_TRACE(size);
        const std::string folder = std::string("icons/hicolor/") + size;
        // stoi stops at the first character that is not a digit, so "16x16" gives 16.
        const int side = std::stoi(size);
        // A missing or unreadable file loads as a null image of size 0 x 0, so the size check also
        // proves that the icon exists.
        EXPECT_EQ(QImage(QString::fromStdString(home.File(folder + "/apps/pipwik.png"))).size(), QSize(side, side));
        EXPECT_EQ(QImage(QString::fromStdString(home.File(folder + "/mimetypes/application-x-pipwik-document.png"))).size(),
                  QSize(side, side));
    }
}

TEST(ShellRegistrationTest, TheDesktopEntrySaysWhatTheProgramGivesItToSay)
{
    pwtest::TempDir home;
    FileTypeRegistration reg = Registration("/opt/pipwik/pipwik");
    RegisterFileType(reg, home.Path(), false);
    EXPECT_EQ(pwtest::ReadFile(home.File("applications/pipwik.desktop")).find("Comment="), std::string::npos);
    reg.comment = "Join the dots";
    // Only the desktop entry carries the comment; the MIME package and the icon stay as they were,
    // hence 1.
    EXPECT_EQ(RegisterFileType(reg, home.Path(), false), 1);
    EXPECT_NE(pwtest::ReadFile(home.File("applications/pipwik.desktop")).find("\nComment=Join the dots\n"),
              std::string::npos);
    EXPECT_EQ(pwtest::ReadFile(home.File("applications/pipwik.desktop")).find("Path="), std::string::npos);
    // A start from the menu runs in the folder the program names.
    reg.workingDirectory = "/opt/pipwik/drawings";
    EXPECT_EQ(RegisterFileType(reg, home.Path(), false), 1);
    EXPECT_NE(pwtest::ReadFile(home.File("applications/pipwik.desktop")).find("\nPath=/opt/pipwik/drawings\n"),
              std::string::npos);
}

TEST(ShellRegistrationTest, ExecLineQuotesReservedCharacters)
{
    // Two layers of escaping add up. Quoting puts a backslash before $, a double quote or a
    // backslash, and the desktop file's string rule then doubles each backslash: $ ends up behind
    // two, and a single backslash becomes four. A percent sign is doubled because it would
    // otherwise start a field code like %f.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/pipwik", "\"/usr/bin/pipwik\" %f"},
        {"/home/a b/pipwik", "\"/home/a b/pipwik\" %f"},
        {"/x/$HOME/p", "\"/x/\\\\$HOME/p\" %f"},
        {"/x/100%/p", "\"/x/100%%/p\" %f"},
        {"/x/a\"b", "\"/x/a\\\\\"b\" %f"},
        {"/x/a\\b", "\"/x/a\\\\\\\\b\" %f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopExecLine(c.path), c.exec) << c.path;
    }
}

TEST(InstanceChannelTest, ASecondStartHandsItsFileToTheRunningOne)
{
    CInstanceServer server;
    std::vector<std::string> received;
    // The handler appends to received without a lock, which relies on it running on this thread,
    // from the event loop below.
    ASSERT_TRUE(server.Listen("pwtest", [&](const std::string& path) { received.push_back(path); }));
    // Only one instance listens.
    CInstanceServer second;
    EXPECT_FALSE(second.Listen("pwtest", {}));

    // -1 means the client has not returned yet, 0 that it failed, 1 that it handed the path over.
    // Atomic, because the client thread writes it while this one polls.
    std::atomic<int> handed{-1};
    // The client needs its own thread: this one has to keep processing events for the server while
    // the hand-over is under way.
    std::thread client([&] { handed = HandOverToRunningInstance("pwtest", "/drawings/cat.pwk") ? 1 : 0; });
    QElapsedTimer clock;
    clock.start();
    // Waits for both sides, since either the client's return or the server's callback may come
    // first. The five seconds end the polling when one of them never comes.
    while ((handed < 0 || received.empty()) && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    client.join();
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(received, (std::vector<std::string>{"/drawings/cat.pwk"}));
}

TEST(InstanceChannelTest, NoRunningInstanceMeansNoHandOver)
{
    EXPECT_FALSE(HandOverToRunningInstance("pwtest-none", "/drawings/cat.pwk", 200));
}

TEST(InstanceChannelTest, ADirectoryOthersCanEnterIsRefused)
{
    const std::string dir = InstanceDirectory("pwtest-open");
    ASSERT_FALSE(dir.empty());
    // 0755 lets group and others read and enter the directory, which is enough for
    // InstanceDirectory to answer with an empty path.
    EXPECT_EQ(chmod(dir.c_str(), 0755), 0);
    EXPECT_EQ(InstanceDirectory("pwtest-open"), "");
    CInstanceServer server;
    EXPECT_FALSE(server.Listen("pwtest-open", {}));
    // Back to owner-only access the same path is accepted again, so the mode is checked on each
    // call and a refusal is not remembered.
    chmod(dir.c_str(), 0700);
    EXPECT_EQ(InstanceDirectory("pwtest-open"), dir);
}

}  // namespace
