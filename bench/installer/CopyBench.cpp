// Copying a 100 MB set of files through the copy engine beside cp.
// Goal: the engine within 1.25 x of cp's time.

#include "bench/installer/BenchSupport.h"
#include "installer/CopyEngine.h"
#include "installer/InstallerState.h"
#include "installer/SetupScript.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

namespace {

constexpr int kFiles = 20;
// Twenty files of 5 MiB make 104,857,600 bytes per copy.
constexpr std::size_t kFileSize = std::size_t{5} * 1024 * 1024;

// Writes the source files and sets the copy engine's global script, source root and destination
// once, for all measurements. Both sides then copy the same files to the same folder.
struct CopyFixture {
    std::string root;
    std::string source;
    std::string dest;

    CopyFixture()
    {
        root = pwbench::MakeTempRoot();
        source = root + "/a/DISK1";
        dest = root + "/d/DEST";
        std::filesystem::create_directories(source);
        // Only the root of drive D is made; DEST itself is left to the copy.
        std::filesystem::create_directories(root + "/d");
        // With these drives "A:\" and the script's ".\DISK1" lead to source, and "D:\DEST" is
        // dest.
        setenv("TANSY_DRIVES", ("A=" + root + "/a;D=" + root + "/d").c_str(), 1);
        std::string script = "[disks]\n1=.\\DISK1\n[files]\n";
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "FILE" + std::to_string(i) + ".DAT";
            pwbench::WriteBytes(source + "/" + name, pwbench::MixedBytes(kFileSize, static_cast<std::uint32_t>(i)));
            script += "1:" + name + "\n";
        }
        ParseScriptText(script.data(), script.size());
        CopyText(SourceRoot, sizeof SourceRoot, "A:\\");
        CopyText(DestinationDir, sizeof DestinationDir, "D:\\DEST");
    }
    ~CopyFixture() { std::filesystem::remove_all(root); }

    double Engine()
    {
        std::filesystem::remove_all(dest);
        return pwbench::Seconds([] {
            if (InstallEntry("#files", "0:") != 0) {
                std::abort();
            }
        });
    }
    double Cp()
    {
        // cp -r would put the files in DEST/DISK1 if DEST existed, so it must go first; the
        // deletion is outside the timed part.
        std::filesystem::remove_all(dest);
        return pwbench::Seconds([this] {
            if (pwbench::Run({"cp", "-r", source, dest}) != 0) {
                std::abort();
            }
        });
    }
};

CopyFixture& Fixture()
{
    // Built at the first call and shared by the three benchmarks; the temporary folder is removed
    // at normal exit.
    static CopyFixture fixture;
    return fixture;
}

void BM_CopyEngine(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(Fixture().Engine());
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
}

void BM_CopyCp(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(Fixture().Cp());
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
}

// Both in every iteration, in turn, so that both see the same cache and
// disk; the ratio is the engine's time over cp's.
void BM_CopyEngineOverCp(benchmark::State& state)
{
    double engine = 0;
    double cp = 0;
    for (auto _ : state) {
        const bool engineFirst = state.iterations() % 2 == 0;
        const double first = engineFirst ? Fixture().Engine() : Fixture().Cp();
        const double second = engineFirst ? Fixture().Cp() : Fixture().Engine();
        // Sorts the two times back to their sides, whichever ran first.
        engine += engineFirst ? first : second;
        cp += engineFirst ? second : first;
        state.SetIterationTime(engineFirst ? first : second);
    }
    // Sums of 5 s and 4 s over ten iterations give 500 ms, 400 ms and a ratio of 1.25, the goal's
    // limit.
    state.counters["engine_ms"] = 1000 * engine / static_cast<double>(state.iterations());
    state.counters["cp_ms"] = 1000 * cp / static_cast<double>(state.iterations());
    state.counters["ratio"] = engine / cp;
}

// Manual time leaves out the deletion between copies, and fixed counts keep the number of 100 MB
// copies small.
BENCHMARK(BM_CopyEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopyCp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopyEngineOverCp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
