// The command line of "pwktool make".

#include "tools/drawingmaker/MakeCommand.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the make command inside the test process with argument lists built by hand, and checks the
// exit code, the text on stderr and whether the drawing file exists. The fixture writes this
// picture as in.svg into a temporary folder before each test body runs. RunMake stands between the
// tests and the command: it builds the argv, captures both output streams and hands back the code
// and the error text. The tests expect 0 for success, 2 for a wrong command line and 1 for a
// picture that yields no drawing.
const char* const kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <path id="dots" d="M10 10 L50 50 L90 10"/></svg>)";

int RunMake(std::vector<std::string> args, std::string* errors = nullptr)
{
    // The command word fills the argv[0] place, so callers list only what follows it. The vector
    // was taken by value, so a caller's table row stays unchanged.
    args.insert(args.begin(), "make");
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) {
        // These pointers lead into the strings of args, which must not grow or change from here
        // until the command has returned.
        argv.push_back(a.data());
    }
    // Left out of the argc passed below, so that argv[argc] is null, as it is for main.
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int result = RunMakeCommand(static_cast<int>(args.size()), argv.data());
    const std::string err = testing::internal::GetCapturedStderr();
    // The text is dropped, but the call is needed: it ends the capture, and GoogleTest allows only
    // one capture of a stream at a time, so the next RunMake depends on it.
    testing::internal::GetCapturedStdout();
    if (errors) {
        *errors = err;
    }
    return result;
}

class MakeCommand : public testing::Test {
protected:
    void SetUp() override { pwtest::WriteFile(m_dir.File("in.svg"), std::string(kSvg)); }
    pwtest::TempDir m_dir;
};

TEST_F(MakeCommand, WritesTheDrawing)
{
    std::string errors;
    EXPECT_EQ(RunMake({"--width", "300", "--radius", "6", "--color", "navy", "--prize", "HOORAY", m_dir.File("in.svg"),
                       m_dir.File("out.PWK")},
                      &errors),
              0)
        << errors;
    EXPECT_TRUE(pwtest::FileExists(m_dir.File("out.PWK")));
    EXPECT_EQ(RunMake({"--help"}), 0);
}

TEST_F(MakeCommand, LabelsThatCannotBePlacedClearlyAreNamedAndTheDrawingIsWritten)
{
    // Nine dots twelve pixels apart, spiralling out from the middle one:
    // every place around dot 1 is on a line or another dot.
    pwtest::WriteFile(m_dir.File("crowded.svg"),
                      std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
      <path id="dots" d="M100 100 L112 100 L112 112 L100 112 L88 112 L88 100 L88 88 L100 88 L112 88"/></svg>)"));
    std::string errors;
    // A label that touches something is a warning and no failure: the code stays 0 and the file is
    // written.
    EXPECT_EQ(RunMake({m_dir.File("crowded.svg"), m_dir.File("crowded.PWK")}, &errors), 0) << errors;
    EXPECT_TRUE(pwtest::FileExists(m_dir.File("crowded.PWK")));
    EXPECT_NE(errors.find("warning: the label of dot 1 of chain 1 touches"), std::string::npos) << errors;

    // A roomy drawing has nothing to warn about.
    pwtest::WriteFile(m_dir.File("roomy.svg"), std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">
      <path id="dots" d="M60 150 L150 60 L240 150"/></svg>)"));
    // RunMake overwrites errors on each call, so the warning from the crowded drawing cannot
    // linger into this check.
    EXPECT_EQ(RunMake({m_dir.File("roomy.svg"), m_dir.File("roomy.PWK")}, &errors), 0);
    EXPECT_EQ(errors.find("warning"), std::string::npos) << errors;
}

TEST_F(MakeCommand, AWrongCommandLineIsExplainedAndWritesNothing)
{
    const std::string in = m_dir.File("in.svg");
    const std::string out = m_dir.File("out.PWK");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "give one SVG picture and one drawing file"},
        {{in}, "give one SVG picture and one drawing file"},
        {{in, out, "extra"}, "give one SVG picture and one drawing file"},
        {{"--width", "wide", in, out}, "'wide' is not a value for --width"},
        {{"--width", "0", in, out}, "'0' is not a value for --width"},
        {{"--radius", "7x", in, out}, "'7x' is not a value for --radius"},
        {{"--color", "Mauve", in, out}, "'Mauve' is not a value for --color"},
        {{"--sparkle", "yes", in, out}, "--sparkle is no option"},
        {{in, out, "--width"}, "--width needs a value"},
    };
    // Every row shares the same output path, so a file written by one row would also fail the rows
    // after it.
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_EQ(RunMake(c.args, &errors), 2) << c.message;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_NE(errors.find("usage: pwktool make"), std::string::npos);
        EXPECT_FALSE(pwtest::FileExists(out)) << c.message;
    }
}

TEST_F(MakeCommand, APictureThatCannotBeMadeIntoADrawingFailsWithItsReason)
{
    // Well-formed and with a size, so the missing dot path is what fails here; the command line
    // itself is right, hence code 1 and not 2.
    pwtest::WriteFile(m_dir.File("nodots.svg"), std::string("<svg width=\"9\" height=\"9\"/>"));
    std::string errors;
    EXPECT_EQ(RunMake({m_dir.File("nodots.svg"), m_dir.File("out.PWK")}, &errors), 1);
    EXPECT_NE(errors.find("no path with id=\"dots\""), std::string::npos) << errors;
    EXPECT_FALSE(pwtest::FileExists(m_dir.File("out.PWK")));
}

}  // namespace
