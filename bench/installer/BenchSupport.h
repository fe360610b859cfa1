#pragma once
// What the installer's benchmarks share: a private drive layout in a
// temporary directory, and running a reference program directly (no shell).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace pwbench {

inline std::string MakeTempRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pipwik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    setenv("TANSY_PREFIX", (pattern + "/tansy").c_str(), 1);
    return pattern;
}

// Bytes that compress about as well as program files and pictures do.
inline std::string MixedBytes(std::size_t size, std::uint32_t seed)
{
    std::string out(size, '\0');
    std::size_t i = 0;
    while (i < size) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t run = 8 + (seed >> 27);
        const bool repeat = ((seed >> 16) & 3) != 0 && i >= 4096;
        const std::size_t back = 1 + ((seed >> 8) & 2047);
        for (std::size_t k = 0; k < run && i < size; ++k, ++i) {
            seed = seed * 1103515245u + 12345u;
            out[i] = repeat ? out[i - back] : static_cast<char>('a' + ((seed >> 24) % 26));
        }
    }
    return out;
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs a program with arguments, optionally with stdin and stdout from and
// to files; its exit status.
inline int Run(const std::vector<std::string>& args, const std::string& in = {}, const std::string& out = {})
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!in.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    }
    if (!out.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <typename F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace pwbench
