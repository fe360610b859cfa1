// setuptool: for people who make installation disks, on the installer's own
// code. It shows how the installer reads a setup script, and compresses and
// expands files in the installer's LZ format.
//
//   setuptool parse FILE                 the parsed entries, one a line
//   setuptool get FILE SECTION KEY       a key's value (exit 1 when absent)
//   setuptool dotted FILE NAME           a section.key value (exit 1 when absent)
//   setuptool field TEXT N               field N of a text (exit 1 when absent)
//   setuptool compress IN OUT            compress a file
//   setuptool expand IN OUTDIR           expand a file under its expanded name

#include "installer/SetupScript.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/win16/LzExpand.h"
#include "tools/setuptool/SzddCompress.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kNotFound = 1;
constexpr int kUsage = 2;
constexpr int kFailure = 3;

int Usage()
{
    std::fputs("usage: setuptool parse FILE | get FILE SECTION KEY | dotted FILE NAME | field TEXT N |\n"
               "                 compress IN OUT | expand IN OUTDIR\n",
               stderr);
    return kUsage;
}

bool LoadScript(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "setuptool: cannot open %s\n", path);
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > kScriptFileLimit) {
        std::fprintf(stderr, "setuptool: %s is %zu bytes; the installer reads at most %zu\n", path, bytes.size(),
                     kScriptFileLimit);
        return false;
    }
    return ParseScriptText(bytes.data(), bytes.size());
}

// Bytes the terminal would not show are written as \xNN.
void PrintEntry(const char* begin, const char* end)
{
    if (begin == end) {
        std::puts("<empty>");
        return;
    }
    for (const char* p = begin; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c >= 0x7F) {
            std::printf("\\x%02X", c);
        } else {
            std::putchar(c);
        }
    }
    std::putchar('\n');
}

int Parse(const char* file)
{
    if (!LoadScript(file)) {
        return kFailure;
    }
    // Every entry up to the end marker, which is the last byte of the block.
    const char* p = SetupScript.data();
    const char* end = p + SetupScript.size() - 1;
    while (p < end) {
        const char* stop = p;
        while (stop < end && *stop != '\0') {
            ++stop;
        }
        PrintEntry(p, stop);
        p = stop + 1;
    }
    return 0;
}

int Print(bool found, const char* value)
{
    if (!found) {
        return kNotFound;
    }
    std::puts(value);
    return 0;
}

int Get(const char* file, const char* section, const char* key)
{
    if (!LoadScript(file)) {
        return kFailure;
    }
    char value[kValueSize];
    return Print(GetScriptString(section, key, value, sizeof value), value);
}

int Dotted(const char* file, const char* name)
{
    if (!LoadScript(file)) {
        return kFailure;
    }
    char value[kValueSize];
    return Print(LookupDottedName(name, value, sizeof value), value);
}

int Field(const char* text, const char* number)
{
    char* end = nullptr;
    const long n = std::strtol(number, &end, 10);
    if (*number == '\0' || *end != '\0' || n < 0 || n > 1000) {
        return Usage();
    }
    std::vector<char> out(std::strlen(text) + 1, '\0');
    return Print(GetField(text, static_cast<int>(n), out.data(), out.size()), out.data());
}

int Compress(const char* in, const char* out)
{
    std::string error;
    if (!setuptool::SzddCompressFile(in, out, &error)) {
        std::fprintf(stderr, "setuptool: %s\n", error.c_str());
        return kFailure;
    }
    return 0;
}

// Why the output could not be written, in the words a user acts on.
std::string WriteProblem(int error)
{
    return tansy::IsDiskFullError(error) ? std::string("disk full") : std::string(std::strerror(error));
}

int Expand(const char* in, const char* outDir)
{
    // Relative names are taken from the real current directory, not from a
    // $PWD that a parent process may have left stale.
    const std::string source = tansy::HostToDosPath(in);
    char expanded[512];
    if (tansy::GetExpandedName(source.c_str(), expanded, sizeof expanded) != 1) {
        std::fprintf(stderr, "setuptool: cannot read %s\n", in);
        return kFailure;
    }
    const char* name = expanded;
    for (const char* p = expanded; *p; ++p) {
        name = (*p == '\\' || *p == '/' || *p == ':') ? p + 1 : name;
    }
    tansy::OFSTRUCT of;
    const tansy::HFILE from = tansy::LZOpenFile(source.c_str(), &of, tansy::OF_READ);
    if (from < 0) {
        std::fprintf(stderr, "setuptool: %s is not a file the installer can expand\n", in);
        return kFailure;
    }
    // The output is complete or not there: it is written to a new file and
    // put in place (replacing a link at its name, never writing through it)
    // only once the whole expansion succeeded. That also lets a file expand
    // over itself, as the input stays open and whole until then.
    tansy::CAtomicFile output;
    if (!output.Open(tansy::HostPathInDirectory(outDir, name))) {
        std::fprintf(stderr, "setuptool: cannot create %s in %s: %s\n", name, outDir,
                     WriteProblem(output.Error()).c_str());
        tansy::LZClose(from);
        return kFailure;
    }
    const long written = tansy::LZCopy(from, output.Descriptor());
    const int error = errno;
    tansy::LZClose(from);
    if (written == tansy::LZERROR_WRITE) {
        std::fprintf(stderr, "setuptool: cannot write %s in %s: %s\n", name, outDir, WriteProblem(error).c_str());
        return kFailure;
    }
    if (written < 0) {
        std::fprintf(stderr, "setuptool: %s is damaged or cut short (error %ld)\n", in, written);
        return kFailure;
    }
    if (!output.Commit()) {
        std::fprintf(stderr, "setuptool: cannot write %s in %s: %s\n", name, outDir,
                     WriteProblem(output.Error()).c_str());
        return kFailure;
    }
    std::printf("%s\n", name);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return Usage();
    }
    const std::string command = argv[1];
    if (command == "parse" && argc == 3) {
        return Parse(argv[2]);
    }
    if (command == "get" && argc == 5) {
        return Get(argv[2], argv[3], argv[4]);
    }
    if (command == "dotted" && argc == 4) {
        return Dotted(argv[2], argv[3]);
    }
    if (command == "field" && argc == 4) {
        return Field(argv[2], argv[3]);
    }
    if (command == "compress" && argc == 4) {
        return Compress(argv[2], argv[3]);
    }
    if (command == "expand" && argc == 4) {
        return Expand(argv[2], argv[3]);
    }
    return Usage();
}
