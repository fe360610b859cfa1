// Start-up: from starting the game with a 4000 x 3000 drawing on its
// command line to the main window shown with the drawing's title (goal: at
// most 1.5 x the time a bare Qt main window takes to show its title,
// measured in the same run). Each start is a fresh process on the display
// the benchmark runs on; it is watched through the X server, which reports
// every top-level window as it is mapped and every change of its name.
// Every case runs twice: "no_bus" without a session bus, where the
// toolkit's first use of the bus (for the accessibility bridge) forks a
// bus launcher in every program, and "bus" with a session bus of the
// benchmark's own, as on a desktop, where every program asks it for the
// accessibility bus. The goal is judged by the paired case, which starts
// the game and the bare window one right after the other and reports the
// median ratio of the pairs: it holds on a host whose speed changes between
// the separate cases' runs.
//   xvfb-run -a bench_startup
#include "bench/support/RatioReporter.h"
#include "model/dotsDoc.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Where the benchmark's programs are, and an isolated home for the game,
// so that its settings and file type go nowhere near the real ones.
struct Setup {
    fs::path bin;
    fs::path work;
    fs::path drawing;
    fs::path smallDrawing;
    std::vector<std::string> environment;
    std::vector<std::string> environmentWithBus;
    pid_t sessionBus = 0;
    // One connection for the whole run: a run that could not open its own
    // was skipped, and the statistics of its repetitions then aborted.
    Display* display = nullptr;
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

// A drawing with a picture that has some structure and a chain of dots
// over it.
void WriteDrawing(const fs::path& path, int width, int height)
{
    CdotsDoc doc;
    doc.m_pPicture = std::make_unique<tansy::CBitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = doc.m_pPicture->Scanline(y);
        for (int x = 0; x < width; ++x) {
            row[x] = 0xFF000000U | static_cast<std::uint32_t>((x ^ y) & 0xFF) << 16 |
                     static_cast<std::uint32_t>(x & 0xFF) << 8 | static_cast<std::uint32_t>(y & 0xFF);
        }
    }
    for (int i = 0; i < 40; ++i) {
        doc.AddDot(tansy::POINT{(200 + i * 90) * width / 4000, (300 + (i % 7) * 300) * height / 3000}, 100);
    }
    if (!doc.OnSaveDocument(path.string())) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// A private session bus in dir; its address, or empty (with a note) when
// no bus daemon can be started, and the programs run without one. The
// daemon ends with the benchmark however that ends, and keeps none of its
// output streams open.
std::string StartSessionBus(const fs::path& dir, pid_t& pid)
{
    const fs::path socket = dir / "bus";
    const std::string address = "--address=unix:path=" + socket.string();
    pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", address.c_str(), nullptr);
        _exit(127);
    }
    for (int tries = 0; pid > 0 && tries < 200 && !fs::exists(socket); ++tries) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
        } else {
            usleep(10000);
        }
    }
    if (pid <= 0 || !fs::exists(socket)) {
        std::fprintf(stderr, "note: no session bus could be started; its cases are skipped\n");
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = 0;
        return {};
    }
    return "unix:path=" + socket.string();
}

void MakeSetup(const char* self)
{
    Setup& setup = TheSetup();
    setup.bin = fs::canonical(fs::path(self)).parent_path();
    char pattern[] = "/tmp/pw_startup_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    setup.work = pattern;
    setup.drawing = setup.work / "BIG.PWK";
    WriteDrawing(setup.drawing, 4000, 3000);
    setup.smallDrawing = setup.work / "SMALL.PWK";
    WriteDrawing(setup.smallDrawing, 400, 300);
    const fs::path home = setup.work / "home";
    const fs::path run = setup.work / "run";
    fs::create_directories(home);
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all);
    const std::set<std::string> replaced = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                            "XDG_RUNTIME_DIR", "TANSY_PREFIX", "TANSY_DRIVES", "QT_QPA_PLATFORM",
                                            "DBUS_SESSION_BUS_ADDRESS"};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (replaced.count(entry.substr(0, entry.find('='))) == 0) {
            setup.environment.push_back(entry);
        }
    }
    setup.environment.push_back("HOME=" + home.string());
    setup.environment.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
    setup.environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    setup.environment.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
    setup.environment.push_back("XDG_RUNTIME_DIR=" + run.string());
    setup.environment.push_back("TANSY_PREFIX=" + (setup.work / "tansy").string());
    setup.environment.push_back("QT_QPA_PLATFORM=xcb");
    setup.display = XOpenDisplay(nullptr);
    setup.environmentWithBus = setup.environment;
    const std::string bus = StartSessionBus(setup.work, setup.sessionBus);
    if (!bus.empty()) {
        setup.environmentWithBus.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    }
}

// The name of a window as the user sees it: the UTF-8 name when it has
// one, else the plain one.
std::string WindowName(Display* display, Window window)
{
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, utf8Name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    if (name.empty()) {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
            name = plain;
            XFree(plain);
        }
    }
    return name;
}

// Starts the program and waits until one of its windows is mapped with a
// name that holds the given text; the time that took, or a negative time
// when it did not happen within half a minute.
double TimeToTitle(Display* display, const std::vector<std::string>& command, const std::string& title,
                   const std::vector<std::string>& environment)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    std::set<Window> mapped;
    double seconds = -1;
    const auto shows = [&](Window window) {
        return mapped.count(window) != 0 && WindowName(display, window).find(title) != std::string::npos;
    };
    while (seconds < 0) {
        if (XPending(display) == 0) {
            pollfd watch{ConnectionNumber(display), POLLIN, 0};
            if (poll(&watch, 1, 30000) <= 0) {
                break;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        Window window = 0;
        if (event.type == CreateNotify) {
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
        } else if (event.type == MapNotify) {
            window = event.xmap.window;
            mapped.insert(window);
        } else if (event.type == PropertyNotify) {
            window = event.xproperty.window;
        }
        if (window != 0 && shows(window)) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return seconds;
}

// The environment of the starts, withBus saying whether they find a
// session bus; null, with the benchmark skipped, when they cannot be run.
const std::vector<std::string>* StartEnvironment(benchmark::State& state, bool withBus)
{
    const Setup& setup = TheSetup();
    if (withBus && setup.sessionBus == 0) {
        state.SkipWithError("no session bus could be started");
        return nullptr;
    }
    if (setup.display == nullptr) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return nullptr;
    }
    return withBus ? &setup.environmentWithBus : &setup.environment;
}

// One start's time to its title; negative, with the benchmark skipped, when
// the title did not show.
double TimeOneStart(benchmark::State& state, const std::vector<std::string>& command, const std::string& title,
                    const std::vector<std::string>& environment)
{
    const double seconds = TimeToTitle(TheSetup().display, command, title, environment);
    if (seconds < 0) {
        std::fprintf(stderr, "%s did not show a title with \"%s\" within half a minute\n", command[0].c_str(),
                     title.c_str());
        state.SkipWithError("the window did not show its title");
    }
    return seconds;
}

void RunStarts(benchmark::State& state, bool withBus, const std::vector<std::string>& command,
               const std::string& title)
{
    const std::vector<std::string>* environment = StartEnvironment(state, withBus);
    if (environment == nullptr) {
        return;
    }
    for (auto _ : state) {
        const double seconds = TimeOneStart(state, command, title, *environment);
        if (seconds < 0) {
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The game's start and the bare window's, one right after the other (each
// going first in turn), so that both meet the same host: on a host whose
// speed changes from second to second, the ratio within each pair holds
// where the ratio of two separate medians does not. The time is the game's;
// the counter "ratio" is the median of the pairs' ratios.
void RunPairedStarts(benchmark::State& state, bool withBus, const std::vector<std::string>& game,
                     const std::string& gameTitle)
{
    const std::vector<std::string>* environment = StartEnvironment(state, withBus);
    if (environment == nullptr) {
        return;
    }
    const std::vector<std::string> bare = {(TheSetup().bin / "bench_bare_window").string()};
    std::vector<double> ratios;
    bool gameFirst = false;
    for (auto _ : state) {
        double gameSeconds = -1;
        double bareSeconds = -1;
        const auto startGame = [&] { gameSeconds = TimeOneStart(state, game, gameTitle, *environment); };
        const auto startBare = [&] { bareSeconds = TimeOneStart(state, bare, "Bare window", *environment); };
        if (gameFirst) {
            startGame();
            startBare();
        } else {
            startBare();
            startGame();
        }
        gameFirst = !gameFirst;
        if (gameSeconds < 0 || bareSeconds <= 0) {
            break;
        }
        ratios.push_back(gameSeconds / bareSeconds);
        state.SetIterationTime(gameSeconds);
    }
    if (!ratios.empty()) {
        const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
        std::nth_element(ratios.begin(), middle, ratios.end());
        state.counters["ratio"] = *middle;
    }
}

// A fixed count of starts: with a minimum time instead, runs interleaved
// at random end with different counts, which the statistics refuse. Each
// case with and without a bus is a benchmark of its own: as two arguments
// of one, interleaved runs sometimes made the statistics abort.
constexpr int kStartsPerRun = 24;

void BM_GameStartToTitle4000x3000(benchmark::State& state, bool withBus)
{
    const Setup& setup = TheSetup();
    RunStarts(state, withBus, {(setup.bin / "pipwik").string(), setup.drawing.string()}, "BIG");
}

// What the game's start costs beside the picture: the same with a small one.
void BM_GameStartToTitle400x300(benchmark::State& state, bool withBus)
{
    const Setup& setup = TheSetup();
    RunStarts(state, withBus, {(setup.bin / "pipwik").string(), setup.smallDrawing.string()}, "SMALL");
}

void BM_GameBesideBareStartToTitle4000x3000(benchmark::State& state, bool withBus)
{
    const Setup& setup = TheSetup();
    RunPairedStarts(state, withBus, {(setup.bin / "pipwik").string(), setup.drawing.string()}, "BIG");
}

void BM_BareQtWindowStartToTitle(benchmark::State& state, bool withBus)
{
    RunStarts(state, withBus, {(TheSetup().bin / "bench_bare_window").string()}, "Bare window");
}

#define PW_STARTS(name, tag, withBus)                                                                       \
    BENCHMARK_CAPTURE(name, tag, withBus)                                                                   \
        ->UseManualTime()                                                                                   \
        ->Unit(benchmark::kMillisecond)                                                                     \
        ->Iterations(kStartsPerRun)
PW_STARTS(BM_GameStartToTitle4000x3000, no_bus, false);
PW_STARTS(BM_GameStartToTitle4000x3000, bus, true);
PW_STARTS(BM_GameStartToTitle400x300, no_bus, false);
PW_STARTS(BM_GameStartToTitle400x300, bus, true);
PW_STARTS(BM_BareQtWindowStartToTitle, no_bus, false);
PW_STARTS(BM_BareQtWindowStartToTitle, bus, true);
PW_STARTS(BM_GameBesideBareStartToTitle4000x3000, no_bus, false);
PW_STARTS(BM_GameBesideBareStartToTitle4000x3000, bus, true);

}  // namespace

int main(int argc, char** argv)
{
    MakeSetup(argv[0]);
    benchmark::Initialize(&argc, argv);
    pwbench::CRatioReporter reporter(pwbench::CRatioReporter::Time::real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatiosHeading();
    // The goal is judged by the paired starts; the ratio of the separate
    // cases' medians follows for reference, and holds only on a steady host.
    reporter.PrintCounter("start to title, 4000x3000 drawing / bare Qt window, paired, no session bus (goal <= 1.5)",
                          "BM_GameBesideBareStartToTitle4000x3000/no_bus/iterations:24/manual_time", "ratio");
    reporter.PrintCounter("start to title, 4000x3000 drawing / bare Qt window, paired, a session bus (goal <= 1.5)",
                          "BM_GameBesideBareStartToTitle4000x3000/bus/iterations:24/manual_time", "ratio");
    reporter.PrintRatio("the same, medians of separate cases, no session bus",
                        "BM_GameStartToTitle4000x3000/no_bus/iterations:24/manual_time",
                        "BM_BareQtWindowStartToTitle/no_bus/iterations:24/manual_time");
    reporter.PrintRatio("the same, medians of separate cases, a session bus",
                        "BM_GameStartToTitle4000x3000/bus/iterations:24/manual_time",
                        "BM_BareQtWindowStartToTitle/bus/iterations:24/manual_time");
    benchmark::Shutdown();
    if (TheSetup().display != nullptr) {
        XCloseDisplay(TheSetup().display);
    }
    if (TheSetup().sessionBus > 0) {
        kill(TheSetup().sessionBus, SIGTERM);
        waitpid(TheSetup().sessionBus, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(TheSetup().work, ignored);
    return 0;
}
