// The LZ expansion library and our compressor: round trips, the exact
// bytes written, damaged files and expanded names.

#include "platform/win16/LzExpand.h"
#include "platform/core/Paths.h"
#include "platform/win16/SzddFormat.h"
#include "tests/support/TestEnvironment.h"
#include "tools/setuptool/SzddCompress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace tansy;

// lastChar goes into the header as the character that the packed file's name has lost; only the
// tests of the header and of expanded names care about its value.
std::string Pack(const std::string& bytes, char lastChar = 'X')
{
    std::vector<unsigned char> out;
    EXPECT_TRUE(setuptool::SzddCompress(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                        static_cast<unsigned char>(lastChar), &out));
    return std::string(out.begin(), out.end());
}

// The library's open calls take DOS paths, while TempDir hands out host paths.
std::string Dos(const std::string& host)
{
    return HostToDosPath(host);
}

// Expands the file at host path in through the library; the result code
// and what was written.
long Expand(const std::string& in, std::string* out, const pwtest::TempDir& dir)
{
    OFSTRUCT of;
    // A file that cannot be opened gives a negative code, which is returned as the result with
    // *out left as it was.
    const HFILE from = LZOpenFile(Dos(in).c_str(), &of, OF_READ);
    if (from < 0) {
        return from;
    }
    const HFILE to = LZOpenFile(Dos(dir.File("out")).c_str(), &of, OF_CREATE | OF_WRITE);
    EXPECT_GE(to, 0);
    const long result = LZCopy(from, to);
    // Both are closed before the output is read back. That happens after a failed copy too, so
    // *out then holds whatever had been written.
    LZClose(to);
    LZClose(from);
    *out = pwtest::ReadFile(dir.File("out"));
    return result;
}

// A linear congruential generator: the same seed gives the same bytes on each run, and the
// unsigned arithmetic wraps by definition. The shift takes bits 23 to 30, as the low bits of such
// a generator repeat after short periods.
std::string Random(std::size_t n, std::uint32_t seed)
{
    std::string s(n, '\0');
    for (char& c : s) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 23);
    }
    return s;
}

TEST(LzExpand, RoundTripsThroughOurCompressor)
{
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += "Dot " + std::to_string(i % 97) + " joins the next one. ";
    }
    // The lengths lie on both sides of the format's limits: 15 and 16 bytes, and runs one short of
    // and one past the window of 4096. In the last case the same 20000 random bytes return after
    // 20000 zeros, too far back for the window to reach.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"one byte", "a"},
        {"two bytes", "ab"},
        {"fifteen", "0123456789abcde"},
        {"sixteen", "0123456789abcdef"},
        {"run", std::string(5000, 'r')},
        {"window edge", std::string(4095, 'w') + "xyz" + std::string(4097, 'w')},
        {"text", text},
        {"random", Random(300000, 7)},
        {"random runs", Random(20000, 9) + std::string(20000, '\0') + Random(20000, 9)},
    };
    pwtest::TempDir dir;
    for (const auto& [what, data] : cases) {
        const std::string packed = Pack(data);
        pwtest::WriteFile(dir.File("in"), packed);
        std::string out;
        EXPECT_EQ(Expand(dir.File("in"), &out, dir), static_cast<long>(data.size())) << what;
        // Compared outside EXPECT_EQ so that a failure does not print up to 300000 bytes.
        EXPECT_TRUE(out == data) << what;
    }
    EXPECT_LT(Pack(text).size(), text.size() / 3);
    // A match covers at most 18 bytes. One literal and 278 matches of two bytes, 35 control bytes
    // and the header of 14 make 1 + 556 + 35 + 14 = 606.
    EXPECT_LT(Pack(std::string(5000, 'r')).size(), 700u);
}

TEST(LzExpand, CompressorWritesTheFormatExactly)
{
    // Three literals, then a match of six at the window position where the
    // first byte went (4080), behind one control byte with bits 1, 1, 1, 0.
    const std::string expected = std::string("SZDD\x88\xF0\x27\x33"
                                             "AT\x09\x00\x00\x00",
                                             14) +
                                 "\x07"
                                 "abc"
                                 "\xF0\xF3";
    // In the pair F0 F3 the first byte and the high half of the second give the position, 0xFF0 =
    // 4080; the low half plus 3 gives the length, 3 + 3 = 6. In the header, T is the recorded
    // character and 09 00 00 00 the expanded size, low byte first.
    EXPECT_EQ(Pack("abcabcabc", 'T'), expected);
    // Empty input is a header alone, with size 0. The explicit length of 14 is needed because the
    // literal holds zero bytes.
    EXPECT_EQ(Pack("", '\0'), std::string("SZDD\x88\xF0\x27\x33"
                                          "A\0\0\0\0\0",
                                          14));
}

// Without the SZDD signature LZCopy copies the bytes as they are and returns their number. 70000
// is more than 16 bits can count.
TEST(LzExpand, PlainFilePassesThrough)
{
    pwtest::TempDir dir;
    const std::string data = Random(70000, 3);
    pwtest::WriteFile(dir.File("in"), data);
    std::string out;
    EXPECT_EQ(Expand(dir.File("in"), &out, dir), static_cast<long>(data.size()));
    EXPECT_TRUE(out == data);
}

TEST(LzExpand, DamagedFiles)
{
    pwtest::TempDir dir;
    const std::string data = Random(10000, 5) + std::string(10000, 'q');
    const std::string packed = Pack(data);
    std::string out;

    // The last byte is half of a match pair, so the data ends before the announced size is
    // reached.
    pwtest::WriteFile(dir.File("in"), packed.substr(0, packed.size() - 1));
    EXPECT_EQ(Expand(dir.File("in"), &out, dir), LZERROR_READ) << "cut short";

    std::string longer = packed;
    // Bytes 10 to 13 hold the size, low byte first. 20000 is 0x4E20, so raising byte 10 from 0x20
    // to 0x21 announces 20001 with no carry to care for.
    longer[10] = static_cast<char>(longer[10] + 1);  // one byte more announced than there is
    pwtest::WriteFile(dir.File("in"), longer);
    EXPECT_EQ(Expand(dir.File("in"), &out, dir), LZERROR_READ) << "length beyond the data";

    std::string shorter = packed;
    // 0x20 becomes 0x10, which announces 19984. Expansion stops there and succeeds, leaving the
    // rest of the data unread.
    shorter[10] = static_cast<char>(shorter[10] - 16);
    pwtest::WriteFile(dir.File("in"), shorter);
    EXPECT_EQ(Expand(dir.File("in"), &out, dir), static_cast<long>(data.size() - 16)) << "data beyond the length";
    EXPECT_TRUE(out == data.substr(0, data.size() - 16));

    std::string mode = packed;
    // Byte 8 names the method; the compressor writes A.
    mode[8] = 'B';
    pwtest::WriteFile(dir.File("in"), mode);
    EXPECT_EQ(Expand(dir.File("in"), &out, dir), LZERROR_UNKNOWNALG);

    // Eleven bytes hold the whole signature, so the file counts as compressed and is not passed
    // through as plain; the header then ends inside the size.
    pwtest::WriteFile(dir.File("in"), packed.substr(0, 11));
    EXPECT_EQ(Expand(dir.File("in"), &out, dir), LZERROR_READ) << "header cut";

    // This code comes from LZOpenFile by way of Expand; the next line gets the same one from
    // LZCopy itself.
    EXPECT_EQ(Expand(dir.File("missing"), &out, dir), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopy(-1, 1), LZERROR_BADINHANDLE);
}

TEST(LzExpand, ExpandedNames)
{
    pwtest::TempDir dir;
    struct {
        char recorded;
        // The recorded character takes the place of the underscore. Zero, a path separator, a
        // colon or a control character cannot be used in a name, so the underscore is just
        // dropped; a dot is accepted and gives DOG.WA. with the dot at its end.
        const char* expected;
    } const cases[] = {
        {'V', "DOG.WAV"}, {'\0', "DOG.WA"},   {'\\', "DOG.WA"},   {'/', "DOG.WA"},
        {':', "DOG.WA"},  {'\x07', "DOG.WA"}, {'\x7F', "DOG.WA"}, {'.', "DOG.WA."},
    };
    const std::string source = Dos(dir.File("DOG.WA_"));
    // Seven is the length of DOG.WA_, so the folder keeps its closing separator.
    const std::string folder = source.substr(0, source.size() - 7);
    for (const auto& c : cases) {
        // The character is read from the file's header, so the file has to be packed afresh for
        // each case.
        pwtest::WriteFile(dir.File("DOG.WA_"), Pack("woof", c.recorded));
        char name[128];
        EXPECT_EQ(GetExpandedName(source.c_str(), name, sizeof name), 1);
        EXPECT_EQ(std::string(name), folder + c.expected) << int(c.recorded);
    }
    pwtest::WriteFile(dir.File("PLAIN.TX_"), "not compressed");
    char name[128];
    const std::string plain = Dos(dir.File("PLAIN.TX_"));
    // A file that is not compressed is still a success, and its name comes back unchanged.
    EXPECT_EQ(GetExpandedName(plain.c_str(), name, sizeof name), 1);
    EXPECT_EQ(std::string(name), plain);
    const std::string missing = Dos(dir.File("GONE.TX_"));
    EXPECT_EQ(GetExpandedName(missing.c_str(), name, sizeof name), LZERROR_BADINHANDLE);
    // Even on failure the buffer receives the source name.
    EXPECT_EQ(std::string(name), missing);
    char tiny[4];
    // Four bytes leave room for three characters and the terminator; the name is cut, not written
    // past the end.
    GetExpandedName(source.c_str(), tiny, sizeof tiny);
    EXPECT_EQ(std::string(tiny), source.substr(0, 3));
}

TEST(OpenFileSearch, BareNamesAndCreation)
{
    pwtest::TempDir dir;
    pwtest::WriteFile(dir.File("Prog.Dat"), "program's");
    // A bare name is also looked for in the program's folder, which is taken from this path; no
    // file called install has to exist.
    SetModuleFileNameForTesting(Dos(dir.File("install")));
    OFSTRUCT of;
    EXPECT_EQ(OpenFile("PROG.DAT", &of, OF_EXIST), 0);
    // The path reported has the file's own spelling, not the capitals that were asked for.
    EXPECT_EQ(std::string(of.szPathName), Dos(dir.File("Prog.Dat")));
    EXPECT_EQ(OpenFile("NOSUCH.DAT", &of, OF_EXIST), HFILE_ERROR);
    // 2 is the DOS code for a file not found.
    EXPECT_EQ(of.nErrCode, 2);
    SetModuleFileNameForTesting("");

    const HFILE created = OpenFile(Dos(dir.File("NEW.DAT")).c_str(), &of, OF_CREATE | OF_WRITE);
    ASSERT_GE(created, 0);
    CloseFile(created);
    EXPECT_TRUE(pwtest::FileExists(dir.File("NEW.DAT")));
    EXPECT_EQ(OpenFile("Q:\\X", &of, OF_READ), HFILE_ERROR);
}

TEST(OpenFileSearch, PathDirectoriesAreSearchedAsHostPaths)
{
    // A backslash in a folder's name is part of the name on the host.
    pwtest::TempDir dir;
    const std::string folder = dir.File("bin\\tools");
    std::filesystem::create_directories(folder);
    pwtest::WriteFile(folder + "/Helper.Dat", "helper");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The first entry does not hold the file, so the search has to go on to the second.
    setenv("PATH", ("/nowhere:" + folder).c_str(), 1);
    OFSTRUCT of;
    const HFILE found = OpenFile("HELPER.DAT", &of, OF_READ);
    // Restored before the assertion, so that a failure cannot leave the changed PATH to later
    // tests.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_GE(found, 0);
    char text[16] = {};
    // The handle is a descriptor of the host, so read works on it directly. The zeroed buffer and
    // the size less one keep the text terminated.
    EXPECT_EQ(read(found, text, sizeof text - 1), 6);
    EXPECT_STREQ(text, "helper");
    CloseFile(found);
}

TEST(OpenFileSearch, CreatingReplacesALinkAtTheName)
{
    pwtest::TempDir dir;
    pwtest::WriteFile(dir.File("victim"), "precious");
    ASSERT_EQ(symlink(dir.File("victim").c_str(), dir.File("NEW.DAT").c_str()), 0);
    OFSTRUCT of;
    // Opening through the link would empty the file it points to. Creation has to put a new file
    // in the link's place and leave the target alone.
    const HFILE created = OpenFile(Dos(dir.File("NEW.DAT")).c_str(), &of, OF_CREATE | OF_WRITE);
    ASSERT_GE(created, 0);
    EXPECT_EQ(write(created, "new", 3), 3);
    CloseFile(created);
    EXPECT_EQ(pwtest::ReadFile(dir.File("victim")), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("NEW.DAT")));
    EXPECT_EQ(pwtest::ReadFile(dir.File("NEW.DAT")), "new");
}

}  // namespace
