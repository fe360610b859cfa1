// The copy engine on fixture disks: disk passes, the disk prompt, audio and
// only-if-newer files, compressed files, destinations and errors.

#include "installer/CopyEngine.h"
#include "installer/CopyFile.h"
#include "tests/installer/EngineFixture.h"
#include "tools/setuptool/SzddCompress.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Runs the copy engine on host directories that act as drives, with a screen object that answers
// its dialogs from queues and records statuses, prompts, errors and progress. A test writes an
// installer script, puts sources under a/, queues answers, calls InstallSection or InstallEntry,
// then checks the result, the files under d/PIPWIK and the record. InstallEntry returns 0 when it
// gets through its files and the error's code when Exit ends it; InstallSection returns 1 or 0.
// Error answers are 0 for Exit, 1 for Ignore and 2 for Retry. DestinationDir, SourceRoot and
// SkipAudio are globals shared with the engine.
const char* const kDisks = "[disks]\n"
                           "1=.,\"Pipwik Disk 1\"\n"
                           "2=.,\"Pipwik Disk 2\"\n"
                           "3=.,\"Pipwik Disk 3\"\n"
                           "A=.\n";

// The last character is stored in the packed data and replaces the underscore when the file is
// expanded: DOG.BM_ packed with 'P' becomes DOG.BMP.
std::string Compressed(const std::string& bytes, char lastChar)
{
    std::vector<unsigned char> out;
    setuptool::SzddCompress(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                            static_cast<unsigned char>(lastChar), &out);
    return std::string(out.begin(), out.end());
}

TEST_F(EngineTest, CopiesDiskByDiskInListOrder)
{
    Script(std::string(kDisks) + "[app.copy.appstuff]\n#files,0:\n"
                                 "[files]\n"
                                 "1:ONE.TXT,,,\"one\"\n"
                                 "a:LETTER.TXT,,,\"letter\"\n"
                                 "2:TWO.TXT,,,\"two\"\n"
                                 "1:ALSO.TXT,,,\"also\"\n"
                                 "3:THREE.TXT,,,\"three\"\n"
                                 "PLAIN.TXT,,,\"plain\"\n"
                                 "1:*SKIP.TXT,,,\"skipped\"\n");
    for (const char* name : {"ONE.TXT", "LETTER.TXT", "TWO.TXT", "ALSO.TXT", "THREE.TXT", "PLAIN.TXT"}) {
        Put(std::string("a/") + name, std::string("data of ") + name, 1200000000);
    }
    // A source without a disk prefix is a path of its own, here relative to
    // the current directory; it is still copied with disk 1.
    ASSERT_EQ(chdir(Host("a").c_str()), 0);
    EXPECT_EQ(InstallSection("app.copy.appstuff"), 1);
    // The list is walked once per disk: disk 1 gives one, also and plain in list order, then come
    // disks 2 and 3, and the lettered disk last. The lower-case prefix a: still finds disk A, and
    // the entry with an asterisk never gets a status.
    EXPECT_EQ(m_screen.m_statuses, (std::vector<std::string>{"one", "also", "plain", "two", "three", "letter"}));
    EXPECT_EQ(Read("d/PIPWIK/TWO.TXT"), "data of TWO.TXT");
    EXPECT_EQ(ModTime(Host("d/PIPWIK/TWO.TXT")), 1200000000);
    EXPECT_FALSE(Exists("d/PIPWIK/SKIP.TXT"));
    EXPECT_TRUE(m_screen.m_prompts.empty());
    EXPECT_TRUE(m_screen.m_errors.empty());
}

TEST_F(EngineTest, MissingDiskPromptsAndTheTypedDirectoryBecomesTheRoot)
{
    Script(std::string(kDisks) + "[files]\n1:ONE.TXT\n2:TWO.TXT\n3:THREE.TXT\n");
    Put("a/ONE.TXT", "1");
    Put("e/TWO.TXT", "2");
    Put("e/THREE.TXT", "3");
    // Answer 2 accepts the typed directory; the next test uses 1 to cancel. THREE.TXT is also only
    // on E:, so a single prompt shows that the new root stays in force for later disks.
    m_screen.m_diskAnswers.push_back({2, "E:\\"});
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    ASSERT_EQ(m_screen.m_prompts.size(), 1u);
    EXPECT_EQ(m_screen.m_prompts[0].label, "Pipwik Disk 2");
    EXPECT_EQ(m_screen.m_prompts[0].directory, "A:\\");
    EXPECT_STREQ(SourceRoot, "E:\\");
    EXPECT_EQ(Read("d/PIPWIK/TWO.TXT"), "2");
    EXPECT_EQ(Read("d/PIPWIK/THREE.TXT"), "3");
    EXPECT_TRUE(m_screen.m_errors.empty());
}

TEST_F(EngineTest, CancelledDiskPromptReportsTheMissingFile)
{
    Script(std::string(kDisks) + "[files]\n2:TWO.TXT\n");
    m_screen.m_diskAnswers.push_back({1, ""});
    m_screen.m_errorAnswers = {2, 0};  // Retry, prompt again, Cancel, Exit
    // The result is the DOS code of the error on which Exit was chosen, here 2 for a file not
    // found. Retry goes back to the disk prompt, which is why there are two prompts and two
    // errors.
    EXPECT_EQ(InstallEntry("#files", "0:"), 2);
    EXPECT_EQ(m_screen.m_prompts.size(), 2u);
    ASSERT_EQ(m_screen.m_errors.size(), 2u);
    EXPECT_EQ(m_screen.m_errors[0], "File not found; unable to copy file\nA:\\TWO.TXT");
}

TEST_F(EngineTest, ADestinationThatCannotBeMadeIsReportedNotPassedOver)
{
    // A folder where the file should go stands for any destination the
    // installer may not write (as root, permissions would not stop it).
    Script(std::string(kDisks) + "[files]\n1:GAME.EXE\n1:AFTER.TXT\n");
    Put("a/GAME.EXE", "game");
    Put("a/AFTER.TXT", "after");
    std::filesystem::create_directories(m_root.File("d/PIPWIK/GAME.EXE"));
    m_screen.m_errorAnswers = {2, 0};  // Retry: still refused; Exit
    EXPECT_EQ(InstallEntry("#files", "0:"), 5);
    ASSERT_EQ(m_screen.m_errors.size(), 2u);
    EXPECT_EQ(m_screen.m_errors[0], "Access denied; unable to copy file\nD:\\PIPWIK\\GAME.EXE");
    EXPECT_FALSE(pwtest::FileExists(m_root.File("d/PIPWIK/AFTER.TXT"))) << "Exit stops the installation";
}

TEST_F(EngineTest, IgnoreGoesOnWithTheNextFile)
{
    Script(std::string(kDisks) + "[files]\n1:GONE.TXT\n1:HERE.TXT\n");
    Put("a/HERE.TXT", "here");
    // No disk answer is queued, so the prompt for GONE.TXT counts as cancelled and the error box
    // follows. Ignore drops that file alone, and the entry still ends with 0.
    m_screen.m_errorAnswers = {1};
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    EXPECT_EQ(Read("d/PIPWIK/HERE.TXT"), "here");
}

TEST_F(EngineTest, DeclinedAudioIsLeftOutWithoutAPrompt)
{
    // Neither packed sound may cause a prompt for disk 2, although BARK.WA_ is not there at all.
    // MEOW.WAV is already installed with other contents, which must stay as they are.
    Script(std::string(kDisks) + "[files]\n2:BARK.WA_,,COMP,\"barking\"\n2:MEOW.WA_,,COMP\n1:GAME.EXE\n");
    Put("a/GAME.EXE", "game");
    Put("a/MEOW.WA_", Compressed(std::string(3000, 'm'), 'V'));
    Put("d/PIPWIK/MEOW.WAV", std::string(5000, 'x'));
    SkipAudio = true;
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    EXPECT_TRUE(m_screen.m_prompts.empty());
    EXPECT_TRUE(m_screen.m_errors.empty());
    EXPECT_FALSE(Exists("d/PIPWIK/BARK.WAV"));
    EXPECT_EQ(Read("d/PIPWIK/MEOW.WAV"), std::string(5000, 'x'));
    EXPECT_EQ(Read("d/PIPWIK/GAME.EXE"), "game");
    // The installed MEOW.WAV counts with its size (5 KB), the game with 0.
    EXPECT_EQ(m_screen.m_progress, 5);
}

TEST_F(EngineTest, OnlyIfNewerComparesDatesAndTimes)
{
    Script(std::string(kDisks) + "[files]\n1:NEWER.DAT,YES\n1:OLDER.DAT,YES\n1:EQUAL.DAT,YES\n1:FRESH.DAT,YES\n");
    const std::time_t t = 1300000000;
    Put("a/NEWER.DAT", "disk", t);
    Put("d/PIPWIK/NEWER.DAT", std::string(3000, 'i'), t + 60);
    Put("a/OLDER.DAT", "disk", t + 60);
    Put("d/PIPWIK/OLDER.DAT", "installed", t);
    Put("a/EQUAL.DAT", "disk", t);
    // DOS file times count in steps of two seconds. The value of t is even, so t and t + 1 share
    // one stamp; an equal stamp is not newer, and the disk's file is copied.
    Put("d/PIPWIK/EQUAL.DAT", "installed", t + 1);  // the same two-second stamp
    Put("a/FRESH.DAT", "disk", t);
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    EXPECT_EQ(Read("d/PIPWIK/NEWER.DAT"), std::string(3000, 'i'));
    EXPECT_EQ(Read("d/PIPWIK/OLDER.DAT"), "disk");
    EXPECT_EQ(Read("d/PIPWIK/EQUAL.DAT"), "disk");
    EXPECT_EQ(Read("d/PIPWIK/FRESH.DAT"), "disk");
    // The kept NEWER.DAT counts with the size of the installed file: 3000 / 1024 is 2.93, rounded
    // to 3.
    EXPECT_EQ(m_screen.m_progress, 3);  // the kept file's 3 KB; the copies round to 0
}

TEST_F(EngineTest, FlagsAreExactUpperCase)
{
    // In lower case neither word is a flag. KEEP.DAT is overwritten although the installed file is
    // 100 seconds newer, and RAW.DA_ is copied byte for byte under its packed name.
    Script(std::string(kDisks) + "[files]\n1:KEEP.DAT,yes\n1:RAW.DA_,,comp\n");
    Put("a/KEEP.DAT", "disk", 1300000000);
    Put("d/PIPWIK/KEEP.DAT", "installed", 1300000100);
    const std::string packed = Compressed("expanded", 'T');
    Put("a/RAW.DA_", packed);
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    EXPECT_EQ(Read("d/PIPWIK/KEEP.DAT"), "disk");
    EXPECT_EQ(Read("d/PIPWIK/RAW.DA_"), packed);
    EXPECT_FALSE(Exists("d/PIPWIK/RAW.DAT"));
}

TEST_F(EngineTest, CompressedFileExpandsUnderItsRecordedName)
{
    const std::string picture(100000, 'p');
    const std::string packed = Compressed(picture, 'P');
    Script(std::string(kDisks) + "[files]\n1:ART\\DOG.BM_,,COMP,\"a dog\"\n");
    Put("a/ART/DOG.BM_", packed, 1250000000);
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    EXPECT_EQ(Read("d/PIPWIK/DOG.BMP"), picture);
    EXPECT_FALSE(Exists("d/PIPWIK/DOG.BM_"));
    EXPECT_EQ(ModTime(Host("d/PIPWIK/DOG.BMP")), 1250000000);
    // Progress counts the packed bytes read from the disk, not the 100000 bytes written.
    EXPECT_EQ(m_screen.m_progress, RoundedKilobytes(static_cast<long long>(packed.size())));
}

TEST_F(EngineTest, DamagedCompressedFileIsACopyError)
{
    const std::string packed = Compressed(std::string(50000, 'z') + "tail", 'T');
    Script(std::string(kDisks) + "[files]\n1:CUT.TX_,,COMP\n");
    // Cutting 3 bytes off the end leaves a readable header but an incomplete body, so the damage
    // shows only while expanding. It is reported as code 30 under the source's name, and no
    // progress remains counted.
    Put("a/CUT.TX_", packed.substr(0, packed.size() - 3));
    EXPECT_EQ(InstallEntry("#files", "0:"), 30);
    ASSERT_EQ(m_screen.m_errors.size(), 1u);
    EXPECT_EQ(m_screen.m_errors[0], "DOS Error #30\nA:\\CUT.TX_");
    EXPECT_EQ(m_screen.m_progress, 0);
}

TEST_F(EngineTest, SubdirectoryOfTheDestination)
{
    // The prefix 0: stands for DestinationDir, so 0:SUB is D:\PIPWIK\SUB. The order of the entries
    // matters: #main creates D:\PIPWIK, and only then can SUB be made inside it.
    Script(std::string(kDisks) + "[app.copy.appstuff]\n#main,0:\n#sounds,0:SUB\n[main]\n1:GAME.EXE\n"
                                 "[sounds]\n1:BARK.WAV\n");
    Put("a/GAME.EXE", "game");
    Put("a/BARK.WAV", "bark");
    EXPECT_EQ(InstallSection("app.copy.appstuff"), 1);
    EXPECT_EQ(Read("d/PIPWIK/SUB/BARK.WAV"), "bark");
}

TEST_F(EngineTest, SubdirectoryWithoutTheDestinationStopsTheInstallation)
{
    // With #sounds first, D:\PIPWIK does not exist yet. The engine does not create the missing
    // parent along with SUB, so it reports the path and the section ends with 0 before #main is
    // reached.
    Script(std::string(kDisks) + "[app.copy.appstuff]\n#sounds,0:SUB\n#main,0:\n[main]\n1:GAME.EXE\n"
                                 "[sounds]\n1:BARK.WAV\n");
    Put("a/GAME.EXE", "game");
    Put("a/BARK.WAV", "bark");
    m_screen.m_errorAnswers = {2};  // even Retry ends it
    EXPECT_EQ(InstallSection("app.copy.appstuff"), 0);
    ASSERT_EQ(m_screen.m_errors.size(), 1u);
    EXPECT_EQ(m_screen.m_errors[0], "Path not found; unable to copy file\nD:\\PIPWIK\\SUB");
    EXPECT_FALSE(Exists("d/PIPWIK"));
}

TEST_F(EngineTest, MissingOrEmptyItemSectionsInstallNothing)
{
    // The third entry names a file directly instead of a # section and must still be copied after
    // the two that yield nothing. An entry without files does not create its directory either, so
    // OTHER stays absent.
    Script(std::string(kDisks) + "[app.copy.appstuff]\n#nosuch,0:\n#empty,0:OTHER\n1:GAME.EXE,0:\n[empty]\n");
    Put("a/GAME.EXE", "game");
    EXPECT_EQ(InstallSection("app.copy.appstuff"), 1);
    EXPECT_EQ(Read("d/PIPWIK/GAME.EXE"), "game");
    EXPECT_FALSE(Exists("d/PIPWIK/OTHER"));
    EXPECT_TRUE(m_screen.m_errors.empty());
    Script("[other]\nx=1\n");
    // A missing copy section gives 0, unlike a section whose entries turn out to be empty.
    EXPECT_EQ(InstallSection("app.copy.appstuff"), 0);
}

TEST_F(EngineTest, ReadErrorOffersRetryAndExit)
{
    // The start of a process's memory opens as a file and cannot be read.
    if (!pwtest::FileExists("/proc/self/mem")) {
        GTEST_SKIP() << "no /proc";
    }
    Script(std::string(kDisks) + "[files]\n1:MEMORY\n");
    ASSERT_EQ(symlink("/proc/self/mem", Host("a/MEMORY").c_str()), 0);
    // Retry reads the file again and meets the same error, hence two boxes; Exit then returns the
    // read error's code.
    m_screen.m_errorAnswers = {2, 0};
    EXPECT_EQ(InstallEntry("#files", "0:"), 30);
    ASSERT_EQ(m_screen.m_errors.size(), 2u);
    EXPECT_EQ(m_screen.m_errors[1], "DOS Error #30\nA:\\MEMORY");
}

TEST_F(EngineTest, ASourceThatIsADirectoryIsAMissingFile)
{
    // DOS cannot open a directory: the disk is asked for, and nothing is
    // made at the destination.
    Script(std::string(kDisks) + "[files]\n1:FOLDER\n1:FOLDER2,,COMP\n");
    std::filesystem::create_directories(Host("a/FOLDER"));
    std::filesystem::create_directories(Host("a/FOLDER2"));
    m_screen.m_errorAnswers = {1, 0};  // Ignore, then Exit
    EXPECT_EQ(InstallEntry("#files", "0:"), 2);
    // Each file brings its own prompt, and both count as cancelled because no answer is queued.
    // The second entry has COMP, so the rule is checked for plain and packed sources alike.
    ASSERT_EQ(m_screen.m_prompts.size(), 2u);
    EXPECT_EQ(m_screen.m_prompts[0].label, "Pipwik Disk 1");
    EXPECT_EQ(m_screen.m_errors, (std::vector<std::string>{"File not found; unable to copy file\nA:\\FOLDER",
                                                           "File not found; unable to copy file\nA:\\FOLDER2"}));
    EXPECT_FALSE(Exists("d/PIPWIK/FOLDER"));
    EXPECT_FALSE(Exists("d/PIPWIK/FOLDER2"));
}

TEST_F(EngineTest, ALinkAtADestinationIsReplacedNotWrittenThrough)
{
    Put("a/PLAIN.TXT", "plain");
    Put("a/PACKED.TX_", Compressed("packed", 'T'));
    const std::string victim = Put("e/VICTIM", "precious");
    std::filesystem::create_directories(Host("d/PIPWIK"));
    // The second link has the expanded name, PACKED.TXT, since that is the name the engine writes
    // for PACKED.TX_.
    for (const char* name : {"d/PIPWIK/PLAIN.TXT", "d/PIPWIK/PACKED.TXT"}) {
        ASSERT_EQ(symlink(victim.c_str(), Host(name).c_str()), 0);
    }
    // A link back to its own source is no installed copy either.
    Script(std::string(kDisks) + "[files]\n1:PLAIN.TXT\n1:PACKED.TX_,,COMP\n1:SELF.TXT\n");
    Put("a/SELF.TXT", "self");
    ASSERT_EQ(symlink(Host("a/SELF.TXT").c_str(), Host("d/PIPWIK/SELF.TXT").c_str()), 0);
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    // Followed through the link, source and destination are the same file. If that counted as a
    // source already in place, the link would be left where a real copy belongs.
    EXPECT_FALSE(std::filesystem::is_symlink(Host("d/PIPWIK/SELF.TXT")));
    EXPECT_EQ(Read("d/PIPWIK/SELF.TXT"), "self");
    EXPECT_TRUE(m_screen.m_errors.empty());
    EXPECT_EQ(Read("e/VICTIM"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(Host("d/PIPWIK/PLAIN.TXT")));
    EXPECT_FALSE(std::filesystem::is_symlink(Host("d/PIPWIK/PACKED.TXT")));
    EXPECT_EQ(Read("d/PIPWIK/PLAIN.TXT"), "plain");
    EXPECT_EQ(Read("d/PIPWIK/PACKED.TXT"), "packed");
}

TEST_F(EngineTest, ADestinationOnTheHostsRootIsRefused)
{
    Script(std::string(kDisks) + "[files]\n1:GAME.EXE\n");
    Put("a/GAME.EXE", "game");
    const std::string outside = "Z:" + m_root.File("outside");
    EXPECT_EQ(InstallEntry("#files", outside.c_str()), 15);
    ASSERT_EQ(m_screen.m_errors.size(), 1u);
    // The first 19 characters are the message and its line break; the path after them depends on
    // the temporary directory.
    EXPECT_EQ(m_screen.m_errors[0].substr(0, 19), "Disk drive invalid\n");
    EXPECT_FALSE(pwtest::FileExists(m_root.File("outside")));
}

TEST_F(EngineTest, InstalledProgramsMayBeRunAndOtherFilesNot)
{
    Script(std::string(kDisks) + "[files]\n1:GAME.EXE\n1:TOOL.CO_,,COMP\n1:NOTES.TXT\n");
    Put("a/GAME.EXE", "game");
    Put("a/TOOL.CO_", Compressed("tool", 'M'));
    Put("a/NOTES.TXT", "notes");
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    const auto mode = [this](const char* name) {
        struct stat st {};
        stat(m_root.File(std::string("d/PIPWIK/") + name).c_str(), &st);
        // The mask 0111 keeps the execute bits of owner, group and others. TOOL.CO_ gets them as
        // TOOL.COM, so the expanded name decides, not the name on the disk.
        return st.st_mode & 0111;
    };
    EXPECT_NE(mode("GAME.EXE"), 0u);
    EXPECT_NE(mode("TOOL.COM"), 0u);
    EXPECT_EQ(mode("NOTES.TXT"), 0u);
}

TEST_F(EngineTest, AnUncreatableDestinationIsReportedAndIgnoreGoesOn)
{
    Script(std::string(kDisks) + "[files]\n1:TAKEN\n1:NEXT.TXT\n");
    Put("a/TAKEN", "data");
    Put("a/NEXT.TXT", "next");
    std::filesystem::create_directories(Host("d/PIPWIK/TAKEN"));
    m_screen.m_errorAnswers = {1};
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    ASSERT_EQ(m_screen.m_errors.size(), 1u);
    EXPECT_EQ(m_screen.m_errors[0], "Access denied; unable to copy file\nD:\\PIPWIK\\TAKEN");
    EXPECT_EQ(Read("d/PIPWIK/NEXT.TXT"), "next");
}

TEST_F(EngineTest, InstallingIntoTheSourceFolderLeavesEachSourceWhole)
{
    // A user who copied the disks to a folder and installs into that folder:
    // every source is its own destination.
    const std::string big(100000, 'b');
    const std::string note = "plain text under a compressed name";
    const std::string sound(40000, 'w');
    // With an underscore as its last character the file expands to BARK.WA_, its own name. Source
    // and destination then coincide for a packed file too, which needs the expanded bytes to
    // replace the packed ones only once they are complete.
    const std::string packedSound = Compressed(sound, '_');
    const std::string cut = packedSound.substr(0, packedSound.size() - 3);
    // The fields after the bytes are what is expected: the result, the source's contents
    // afterwards and the progress. BIG.DAT is three chunks of 30720 bytes and a rest of 7840,
    // which rounds to 8. NOTE.TX_ is marked COMP but is not packed, so it stays as it is, and its
    // few bytes round to 0.
    struct {
        const char* name;
        const char* flags;
        std::string bytes;
        int result;
        std::string after;
        int progress;
    } const cases[] = {
        {"BIG.DAT", "", big, 0, big, 30 + 30 + 30 + 8},
        {"NOTE.TX_", ",,COMP", note, 0, note, 0},
        {"BARK.WA_", ",,COMP", packedSound, 0, sound, RoundedKilobytes(static_cast<long long>(packedSound.size()))},
        {"CUT.WA_", ",,COMP", cut, 30, cut, 0},
    };
    CopyText(DestinationDir, sizeof DestinationDir, "A:\\");
    for (const auto& c : cases) {
        // The folder is emptied for each case, so the count of entries at the end sees only this
        // case's file and whatever the engine left beside it.
        std::filesystem::remove_all(Host("a"));
        Put(std::string("a/") + c.name, c.bytes, 1200000000);
        Script(std::string(kDisks) + "[files]\n1:" + c.name + c.flags + "\n");
        m_screen.m_progress = 0;
        m_screen.m_errors.clear();
        EXPECT_EQ(InstallEntry("#files", "0:"), c.result) << c.name;
        EXPECT_EQ(Read(std::string("a/") + c.name), c.after) << c.name;
        EXPECT_EQ(ModTime(Host(std::string("a/") + c.name)), 1200000000) << c.name;
        EXPECT_EQ(m_screen.m_progress, c.progress) << c.name;
        EXPECT_EQ(m_screen.m_errors.size(), c.result == 0 ? 0u : 1u) << c.name;
        // No half-written file is left beside the source.
        const auto entries = std::distance(std::filesystem::directory_iterator(Host("a")), {});
        EXPECT_EQ(entries, 1) << c.name;
    }
}

TEST_F(EngineTest, ASourceInPlaceCountsItsChunksAsACopyDoes)
{
    Script(std::string(kDisks) + "[files]\n1:BIG.DAT\n");
    const std::string big(100000, 'b');
    Put("a/BIG.DAT", big);
    // The drive is written in lower case while the sources are on A:, so the two must be
    // recognised as one place whatever the case. Progress still runs in the steps of a real copy.
    CopyText(DestinationDir, sizeof DestinationDir, "a:\\");
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    EXPECT_EQ(Read("a/BIG.DAT"), big);
    EXPECT_EQ(m_screen.m_events, (std::vector<std::string>{"progress 30", "progress 30", "progress 30", "progress 8"}));
}

class WriteFaultTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because the new drive list extends the TANSY_DRIVES
        // value read from the environment on the next lines.
        EngineTest::SetUp();
        // F:\FULL is the host's /dev/full, which takes no bytes; G: is /proc,
        // a drive with no free space to be current on.
        const std::string drives = std::string(getenv("TANSY_DRIVES")) + ";F=/dev;G=/proc";
        setenv("TANSY_DRIVES", drives.c_str(), 1);
        Script(std::string(kDisks) + "[files]\n1:FULL\n");
        Put("a/FULL", std::string(100000, 'f'));
    }
};

TEST_F(WriteFaultTest, LittleFreeSpaceAddsTheDiskSpaceText)
{
    if (!pwtest::FileExists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    // The disk space text depends on the free space of the current drive, not of the one written
    // to. Making /proc current gives none; the next test makes the temporary directory current and
    // gets the short message for the same write error.
    ASSERT_EQ(chdir("/proc"), 0);
    m_screen.m_errorAnswers = {1};
    EXPECT_EQ(InstallEntry("#files", "F:\\"), 0);
    ASSERT_EQ(m_screen.m_errors.size(), 1u);
    EXPECT_EQ(m_screen.m_errors[0],
              "Write error; unable to copy file\nInsufficient disk space; exit Install and delete "
              "one or more files to increase available disk space.\nF:\\FULL");
    EXPECT_EQ(m_screen.m_progress, 0);
}

TEST_F(WriteFaultTest, AmpleFreeSpaceGivesTwoParts)
{
    if (!pwtest::FileExists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    ASSERT_EQ(chdir(m_root.Path().c_str()), 0);
    EXPECT_EQ(InstallEntry("#files", "F:\\"), 29);
    ASSERT_EQ(m_screen.m_errors.size(), 1u);
    EXPECT_EQ(m_screen.m_errors[0], "Write error; unable to copy file\nF:\\FULL");
}

TEST_F(WriteFaultTest, ACompressedFileIsNamedAsItIsWritten)
{
    if (!pwtest::FileExists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    // FUL_ expands to FULL, the host's /dev/full.
    Script(std::string(kDisks) + "[files]\n1:FUL_,,COMP\n1:FULL\n");
    Put("a/FUL_", Compressed(std::string(100000, 'f'), 'L'));
    ASSERT_EQ(chdir(m_root.Path().c_str()), 0);
    // The message joins the destination as it was spelled with the expanded name and adds no
    // separator, so F: gives F:FULL. The packed and the plain entry must produce the same text,
    // hence the same expected string twice.
    struct {
        const char* destination;
        const char* shown;
    } const cases[] = {
        {"F:\\", "F:\\FULL"},
        {"F:", "F:FULL"},
        {"F:/", "F:/FULL"},  // the host's root itself (Z:) is not installed to
    };
    for (const auto& c : cases) {
        m_screen.m_errors.clear();
        m_screen.m_errorAnswers = {1, 1};  // Ignore both
        EXPECT_EQ(InstallEntry("#files", c.destination), 0) << c.destination;
        const std::string expected = std::string("Write error; unable to copy file\n") + c.shown;
        EXPECT_EQ(m_screen.m_errors, (std::vector<std::string>{expected, expected})) << c.destination;
    }
}

TEST_F(EngineTest, AFileThatFailsPartWayTakesItsChunksBack)
{
    // The file system refuses bytes past 70000 in a child process; its
    // chunk steps and the error come back through a pipe.
    Script(std::string(kDisks) + "[files]\n1:BIG.DAT\n");
    Put("a/BIG.DAT", std::string(100000, 'b'));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        // Passing the size limit raises SIGXFSZ, which would end the child. With the signal
        // ignored the write fails instead and the engine can report it.
        signal(SIGXFSZ, SIG_IGN);
        // The limit lies inside the third chunk: two chunks end at 61440 bytes and three at 92160.
        // It is set in the child only, so the test process keeps its own limits.
        const struct rlimit limit = {70000, 70000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string report = std::to_string(InstallEntry("#files", "0:")) + "\n";
        for (const std::string& event : m_screen.m_events) {
            report += event + "\n";
        }
        const bool sent = write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        // _exit leaves without running destructors or exit handlers, so the child cannot clean up
        // the fixture the parent still uses or go on with the remaining tests.
        _exit(sent ? 0 : 1);
    }
    // The parent's copy of the write end must be closed, or the read loop below would never see
    // the end of the data. Reading comes before waitpid so that a child blocked on a full pipe
    // cannot hold up both processes.
    close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::istringstream lines(report);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "29");
    // Whole chunks were counted before the fault; the take-back returns
    // exactly their sum, before the error is shown.
    int counted = 0;
    int takenBack = 0;
    // The loop stops at the first line that is not progress, which must be the error. Positive
    // steps add to the count and negative ones to the take-back, so any order but chunks,
    // take-back, error is noticed.
    while (std::getline(lines, line) && line.rfind("progress ", 0) == 0) {
        const int kilobytes = std::stoi(line.substr(9));
        if (kilobytes > 0) {
            EXPECT_EQ(takenBack, 0) << "a chunk after the take-back";
            counted += kilobytes;
        } else {
            takenBack -= kilobytes;
        }
    }
    // At least one whole chunk must have been counted; otherwise the comparison below would hold
    // with 0 on both sides.
    EXPECT_GE(counted, 30);
    EXPECT_EQ(takenBack, counted);
    EXPECT_EQ(line.rfind("error Write error; unable to copy file", 0), 0u) << line;
}

TEST_F(EngineTest, EscDuringAFileIsActedOnAfterIt)
{
    Script(std::string(kDisks) + "[files]\n1:BIG.DAT\n1:NEXT.DAT\n");
    const std::string big(100000, 'b');
    Put("a/BIG.DAT", big);
    Put("a/NEXT.DAT", "next");
    m_screen.m_quitAfterProgress = 1;  // Esc while the first chunk is copied
    // The file in progress is finished, then the entry ends before NEXT.DAT.
    EXPECT_EQ(InstallEntry("#files", "0:"), kAbortedAfterEntry);
    EXPECT_EQ(Read("d/PIPWIK/BIG.DAT"), big);
    EXPECT_FALSE(Exists("d/PIPWIK/NEXT.DAT"));
    EXPECT_EQ(m_screen.m_progress, 30 + 30 + 30 + 8);
    // One step per 30720-byte chunk, each rounded alone.
    const std::vector<std::string> steps(m_screen.m_events.begin(), m_screen.m_events.begin() + 4);
    // The total alone would not show the chunks, since 100000 / 1024 is 97.66 and also rounds to
    // 98.
    EXPECT_EQ(steps, (std::vector<std::string>{"progress 30", "progress 30", "progress 30", "progress 8"}));
}

TEST_F(EngineTest, CopiesThroughTheWorkBufferBetweenFileSystems)
{
    // The kernel does not copy from a memory file system to another one, so
    // these bytes go through the work buffer.
    struct stat shm {};
    struct stat here {};
    if (stat("/dev/shm", &shm) != 0 || stat(m_root.Path().c_str(), &here) != 0 || shm.st_dev == here.st_dev) {
        GTEST_SKIP() << "no separate memory file system";
    }
    pwtest::TempDir unused;
    // The process id keeps runs at the same time from sharing the directory.
    const std::string disk = "/dev/shm/pipwik-disk-" + std::to_string(getpid());
    std::filesystem::create_directories(disk);
    setenv("TANSY_DRIVES", (std::string(getenv("TANSY_DRIVES")) + ";S=" + disk).c_str(), 1);
    const std::string data(100000, 's');
    pwtest::WriteFile(disk + "/SHM.DAT", data);
    // Disk 1 has a full path here, so the file is looked for on S: and not under the source root.
    Script("[disks]\n1=S:\\\n[files]\n1:SHM.DAT\n");
    EXPECT_EQ(InstallEntry("#files", "0:"), 0);
    // The directory lies outside the fixture's root, so it is removed here, before the checks.
    std::filesystem::remove_all(disk);
    EXPECT_EQ(Read("d/PIPWIK/SHM.DAT"), data);
    EXPECT_EQ(m_screen.m_progress, 98);
}

TEST_F(EngineTest, AbortBeforeAFileCopiesNothing)
{
    Script(std::string(kDisks) + "[app.copy.appstuff]\n#files,0:\n[files]\n1:ONE.DAT\n");
    Put("a/ONE.DAT", "one");
    // The first pump comes before any file is copied, which gives a different result from Esc
    // during a file.
    m_screen.m_quitAtPump = 1;
    EXPECT_EQ(InstallEntry("#files", "0:"), kAbortedBeforeEntry);
    EXPECT_FALSE(Exists("d/PIPWIK/ONE.DAT"));
    // The pump count runs on from the first call, so the next pump is the current count plus one.
    m_screen.m_quitAtPump = m_screen.m_pumps + 1;
    EXPECT_EQ(InstallSection("app.copy.appstuff"), 0);
}

TEST(CopyErrorText, ByCode)
{
    // Codes without a text of their own, such as 6 and 31, fall back to the numbered form. The
    // path follows on a second line in either case.
    struct {
        int code;
        const char* text;
    } const cases[] = {
        {2, "File not found; unable to copy file"},
        {3, "Path not found; unable to copy file"},
        {4, "Too many open files"},
        {5, "Access denied; unable to copy file"},
        {8, "Insufficient memory"},
        {15, "Disk drive invalid"},
        {29, "Write error; unable to copy file"},
        {31, "DOS Error #31"},
        {32, "Network error; unable to copy file"},
        {33, "Network error; unable to copy file"},
        {80, "Network error; unable to copy file"},
        {6, "DOS Error #6"},
    };
    for (const auto& c : cases) {
        char message[512];
        FormatCopyError(c.code, "C:\\X", message, sizeof message);
        EXPECT_EQ(std::string(message), std::string(c.text) + "\nC:\\X") << c.code;
    }
}

}  // namespace
