/*
 * Runs PulseAudio and a recorder as child processes and measures what the recorder heard. The
 * server comes first, since its constructor sets the PULSE_SERVER that the recorder inherits; the
 * recorder must then be running before the sound under test starts. Stop() turns the recorder's
 * output file into samples. Windows() and ToneStrength() cut them at the same places, so equal
 * indexes in their results mean the same stretch of time.
 */
#include "tests/sound/NullSink.h"

#include "tests/support/TestEnvironment.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace soundtest {

std::string g_serverProblem;

namespace {

// Runs argv with stdout going to outFile (or nowhere) and stderr nowhere.
pid_t Spawn(const std::vector<std::string>& args, const std::string& outFile)
{
    const pid_t pid = fork();
    // The parent returns here, with -1 if fork failed; everything below runs in the child.
    if (pid != 0) {
        return pid;
    }
    const int out = open(outFile.empty() ? "/dev/null" : outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_WRONLY);
    dup2(out, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails, for example because the program is not installed. _exit
    // leaves out the exit handlers and buffered output copied from the parent.
    _exit(127);
}

void StopProcess(pid_t pid, int signal)
{
    // kill() with zero or a negative pid would signal a whole group of processes. This also lets
    // -1 stand for a child that is already gone.
    if (pid <= 0) {
        return;
    }
    kill(pid, signal);
    int status = 0;
    // Collects the child, so it leaves no zombie and has finished writing when this returns.
    waitpid(pid, &status, 0);
}

}  // namespace

CNullSinkServer::CNullSinkServer()
{
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string socket = runtime + "/pulse/native";
    m_pid = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "-L",
                   "module-native-protocol-unix auth-anonymous=1", "-L",
                   std::string("module-null-sink sink_name=") + kSinkName},
                  {});
    // Waits up to 100 times 50 ms, about 5 s, for the socket, and gives up early if the child has
    // ended.
    for (int i = 0; i < 100 && !pwtest::FileExists(socket); ++i) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // waitpid has already collected the child, so the destructor must not signal a pid
            // that may since belong to another process.
            m_pid = -1;
            m_problem = "pulseaudio did not start (is it installed?)";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!pwtest::FileExists(socket)) {
        StopProcess(m_pid, SIGKILL);
        m_pid = -1;
        m_problem = "pulseaudio made no socket in " + runtime;
        return;
    }
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
}

CNullSinkServer::~CNullSinkServer()
{
    StopProcess(m_pid, SIGTERM);
}

CSinkRecorder::CSinkRecorder(const std::string& file, int latencyMs) : m_file(file)
{
    m_pid = Spawn({"parec", "-d", std::string(kSinkName) + ".monitor", "--format=s16le",
                   "--rate=" + std::to_string(kRecordRate), "--channels=1",
                   "--latency-msec=" + std::to_string(latencyMs)},
                  file);
    // The monitor delivers its silence continuously once the recorder is
    // connected, which can take a second; nothing may play before that.
    for (int i = 0; i < 200 && pwtest::ReadFile(file).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

CSinkRecorder::~CSinkRecorder()
{
    // Does nothing after Stop(), which sets the pid to -1.
    StopProcess(m_pid, SIGINT);
}

std::vector<std::int16_t> CSinkRecorder::Stop()
{
    StopProcess(m_pid, SIGINT);
    m_pid = -1;
    const std::string bytes = pwtest::ReadFile(m_file);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Low byte first: 0x34, 0x12 becomes 0x1234. Going through uint8_t keeps a negative char
        // from spreading its sign over the high byte.
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

std::vector<SoundWindow> Windows(const std::vector<std::int16_t>& samples)
{
    // 22050 / 20 gives 1102 samples, just under 50 ms; an incomplete window at the end is dropped.
    const std::size_t length = kRecordRate / 20;
    std::vector<SoundWindow> out;
    for (std::size_t start = 0; start + length <= samples.size(); start += length) {
        double energy = 0;
        int crossings = 0;
        for (std::size_t i = start; i < start + length; ++i) {
            energy += static_cast<double>(samples[i]) * samples[i];
            if (i > start && (samples[i - 1] < 0) != (samples[i] < 0)) {
                ++crossings;
            }
        }
        // A tone crosses zero twice per cycle and 20 windows make a second, so 44 crossings give
        // 44 * 20 / 2 = 440 Hz, in steps of 10 Hz.
        out.push_back({std::sqrt(energy / length), crossings * 20 / 2.0});
    }

    return out;
}

std::vector<double> ToneStrength(const std::vector<std::int16_t>& samples, double frequency)
{
    const std::size_t length = kRecordRate / 20;
    const double coefficient = 2.0 * std::cos(2.0 * 3.14159265358979 * frequency / kRecordRate);
    std::vector<double> out;
    for (std::size_t start = 0; start + length <= samples.size(); start += length) {
        double s1 = 0;
        double s2 = 0;
        for (std::size_t i = start; i < start + length; ++i) {
            // The recurrence resonates at the wanted frequency, so s1 and s2 grow with that part
            // of the signal and stay small for others.
            const double s0 = samples[i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // Rounding can push the power slightly below zero, hence the max. A sine of amplitude 8000
        // filling the window gives about 4000, one filling half of it about 2000.
        out.push_back(std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / length);
    }
    return out;
}

}  // namespace soundtest
