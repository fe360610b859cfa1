// The drawing selector on a folder of 500 drawings: from the command to its
// first page of six previews on the window (goal: under 100 ms), beside the
// time to list the folder, which every opening has to do. The drawings are
// links to the shipped ones, full-size pictures with their dots.
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowWidget.h"
#include "selector/DrawingList.h"
#include "selector/DrawingSelector.h"
#include "selector/SelectorHost.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tansy;

namespace {

constexpr int kDrawings = 500;

class CBenchHost final : public CSelectorHost {
public:
    HWND MainFrame() const override { return WindowFromWidget(&m_main); }
    void SetOpenKind(int /*kind*/) override {}
    void OpenDocumentFile(const std::string& /*path*/) override {}
    mutable QWidget m_main;
};

// A folder of kDrawings drawings, made once and made the current directory.
class CDrawingFolder {
public:
    CDrawingFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "pw-selector-bench-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        std::vector<fs::path> shipped;
        for (const auto& entry : fs::directory_iterator(PW_SOURCE_DIR "/drawings")) {
            if (entry.path().extension() == ".PWK") {
                shipped.push_back(entry.path());
            }
        }
        for (int i = 0; i < kDrawings && !shipped.empty(); ++i) {
            const fs::path& source = shipped[static_cast<std::size_t>(i) % shipped.size()];
            const fs::path target =
                fs::path(m_path) / (std::string("D").append(std::to_string(1000 + i)).append(".PWK"));
            std::error_code error;
            fs::create_hard_link(source, target, error);
            if (error) {
                fs::copy_file(source, target);
            }
        }
        fs::current_path(m_path);
    }
    ~CDrawingFolder() { fs::remove_all(m_path); }
    CDrawingFolder(const CDrawingFolder&) = delete;
    CDrawingFolder& operator=(const CDrawingFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

CDrawingFolder& Folder()
{
    static CDrawingFolder folder;
    return folder;
}

void BM_ListFolder(benchmark::State& state)
{
    const std::string& path = Folder().Path();
    for (auto _ : state) {
        auto names = ListDrawings(path);
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond);

// Select Drawing until the first page is on the window's surface.
void BM_SelectorFirstPage(benchmark::State& state)
{
    Folder();
    CBenchHost host;
    SetSelectorHost(&host);
    RegisterSelectorClass();
    for (auto _ : state) {
        ShowDrawingSelector();
        UpdateWindow(SelectorWindow());
        benchmark::DoNotOptimize(WindowSurfaceImage(SelectorWindow()));
        state.PauseTiming();
        SendMessage(SelectorWindow(), WM_CLOSE, 0, 0);
        PumpWaitingMessages();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    SetSelectorHost(nullptr);
}
BENCHMARK(BM_SelectorFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
