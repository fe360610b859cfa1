// Expanding a compressed 20 MB file through the LZ library beside msexpand.
// Goal: no slower than msexpand.

#include "bench/installer/BenchSupport.h"
#include "platform/core/Paths.h"
#include "platform/win16/LzExpand.h"
#include "tools/setuptool/SzddCompress.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

namespace {

// 20,971,520 bytes, also the exact length the library has to report.
constexpr std::size_t kExpandedSize = std::size_t{20} * 1024 * 1024;

// Packs one generated file once; both sides expand it to the same output path, so only one of them
// may run at a time.
struct ExpandFixture {
    std::string root;
    std::string packed;
    std::string out;

    ExpandFixture()
    {
        root = pwbench::MakeTempRoot();
        packed = root + "/BIG.DA_";
        out = root + "/BIG.DAT";
        const std::string data = pwbench::MixedBytes(kExpandedSize, 11);
        std::vector<unsigned char> bytes;
        // The 'T' is the last letter of BIG.DAT, which the name BIG.DA_ replaces with an
        // underscore; the SZDD header keeps it.
        setuptool::SzddCompress(reinterpret_cast<const unsigned char*>(data.data()), data.size(), 'T', &bytes);
        pwbench::WriteBytes(packed, std::string(bytes.begin(), bytes.end()));
    }
    ~ExpandFixture() { std::filesystem::remove_all(root); }

    double Library()
    {
        std::filesystem::remove(out);
        return pwbench::Seconds([this] {
            tansy::OFSTRUCT of;
            // The library takes DOS paths, so the host paths are converted, inside the timed part.
            // One OFSTRUCT serves both opens, as nothing here reads it afterwards.
            const tansy::HFILE from = tansy::LZOpenFile(tansy::HostToDosPath(packed).c_str(), &of, tansy::OF_READ);
            const tansy::HFILE to =
                tansy::LZOpenFile(tansy::HostToDosPath(out).c_str(), &of, tansy::OF_CREATE | tansy::OF_WRITE);
            // LZCopy returns the number of bytes written or a negative error, so one comparison
            // after the closes catches both failure and short output.
            const long written = tansy::LZCopy(from, to);
            tansy::LZClose(to);
            tansy::LZClose(from);
            if (written != static_cast<long>(kExpandedSize)) {
                std::abort();
            }
        });
    }
    double Msexpand()
    {
        std::filesystem::remove(out);
        return pwbench::Seconds([this] {
            // msexpand works as a filter here, with packed on stdin and out on stdout; its time
            // includes starting the process, and only its exit status is checked.
            if (pwbench::Run({"msexpand"}, packed, out) != 0) {
                std::abort();
            }
        });
    }
};

ExpandFixture& Fixture()
{
    static ExpandFixture fixture;
    return fixture;
}

void BM_ExpandLibrary(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(Fixture().Library());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kExpandedSize));
}

// Both in every iteration, in turn; the ratio is the library's time over
// msexpand's.
void BM_ExpandLibraryOverMsexpand(benchmark::State& state)
{
    double library = 0;
    double reference = 0;
    for (auto _ : state) {
        const bool libraryFirst = state.iterations() % 2 == 0;
        const double first = libraryFirst ? Fixture().Library() : Fixture().Msexpand();
        const double second = libraryFirst ? Fixture().Msexpand() : Fixture().Library();
        library += libraryFirst ? first : second;
        reference += libraryFirst ? second : first;
        // Only the library's time is reported as the iteration time; msexpand's shows up in the
        // counters alone.
        state.SetIterationTime(libraryFirst ? first : second);
    }
    state.counters["library_ms"] = 1000 * library / static_cast<double>(state.iterations());
    state.counters["msexpand_ms"] = 1000 * reference / static_cast<double>(state.iterations());
    // This is a ratio of the sums, not a mean of ratios; 1 or less meets the goal.
    state.counters["ratio"] = library / reference;
}

BENCHMARK(BM_ExpandLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// msexpand reads and writes a byte per system call: about 45 s for 20 MB.
BENCHMARK(BM_ExpandLibraryOverMsexpand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
