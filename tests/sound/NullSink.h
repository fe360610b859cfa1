#pragma once
// A private PulseAudio server with a null sink, and a recorder on the sink's
// monitor: the audio device of the sound tests that must hear something.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

inline constexpr const char* kSinkName = "pipwiktest";
inline constexpr int kRecordRate = 22050;

// Starts "pulseaudio" in the environment's private runtime directory and
// points PULSE_SERVER at it; stops it when destroyed.
class CNullSinkServer {
public:
    CNullSinkServer();
    ~CNullSinkServer();
    CNullSinkServer(const CNullSinkServer&) = delete;
    CNullSinkServer& operator=(const CNullSinkServer&) = delete;

    bool Running() const { return m_pid > 0; }
    const std::string& Problem() const { return m_problem; }

private:
    pid_t m_pid = -1;
    std::string m_problem;
};

// Records the null sink's monitor as 16-bit mono samples at kRecordRate.
// The recorder's latency sets the sink's: a long one makes the server hold
// that much of what plays, as a recorder started with its defaults does.
class CSinkRecorder {
public:
    explicit CSinkRecorder(const std::string& file, int latencyMs = 20);
    ~CSinkRecorder();
    CSinkRecorder(const CSinkRecorder&) = delete;
    CSinkRecorder& operator=(const CSinkRecorder&) = delete;

    // Ends the recording and returns what it heard.
    std::vector<std::int16_t> Stop();

private:
    pid_t m_pid = -1;
    std::string m_file;
};

// The recording cut into windows of 50 ms: how loud each is and its pitch.
struct SoundWindow {
    double rms;
    double frequency;  // from the zero crossings
};
std::vector<SoundWindow> Windows(const std::vector<std::int16_t>& samples);

// How strongly each of those windows holds the given frequency (Goertzel),
// which stays right for windows that a tone only partly fills.
std::vector<double> ToneStrength(const std::vector<std::int16_t>& samples, double frequency);

// Why the test program could not start its server (empty when it runs).
extern std::string g_serverProblem;

}  // namespace soundtest
