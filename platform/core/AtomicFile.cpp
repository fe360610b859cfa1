#include "platform/core/AtomicFile.h"

#include "platform/core/FileIo.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tansy {
namespace {

bool g_namedForTesting = false;

std::string DirectoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The mode the new file ends with: the replaced file's, or what a newly
// created file would get.
mode_t ModeFor(const std::string& target)
{
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        return st.st_mode & 07777;
    }
    const mode_t mask = umask(022);
    umask(mask);
    return 0644 & ~mask;
}

// File systems without unnamed files say so in several ways; any other
// answer (no such directory, no permission) a named file would get too.
bool MeansNoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

// A hidden name in the directory that is most likely free; the caller
// creates it exclusively and tries another when it was taken.
std::string FreshName(const std::string& directory)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static unsigned long long s_counter = 0;
    unsigned long long random = 0;
    if (getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's randomness the process and a counter still
        // differ from one attempt to the next.
        random = static_cast<unsigned long long>(getpid()) * 1000003u + ++s_counter;
    }
    std::string name = directory + "/.~pw";
    for (int i = 0; i < 8; ++i) {
        name += kLetters[random % (sizeof kLetters - 1)];
        random /= sizeof kLetters - 1;
    }
    return name;
}

void SyncDirectory(const std::string& directory)
{
    // Best effort: the rename is durable once its directory is on disk.
    const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

}  // namespace

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Open(const std::string& hostPath)
{
    Discard();
    m_error = 0;
    m_target = hostPath;
    const std::string directory = DirectoryOf(hostPath);
    if (!g_namedForTesting) {
        m_fd = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd < 0 && !MeansNoUnnamedFiles(errno)) {
            return Fail(errno);
        }
    }
    if (m_fd < 0 && !OpenNamed(directory)) {
        return false;
    }
    if (fchmod(m_fd, ModeFor(hostPath)) != 0) {
        const int error = errno;
        Discard();
        return Fail(error);
    }
    return true;
}

bool CAtomicFile::OpenNamed(const std::string& directory)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = FreshName(directory);
        m_fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_named = name;
            return true;
        }
        if (errno != EEXIST) {
            return Fail(errno);
        }
    }
    return Fail(EEXIST);
}

bool CAtomicFile::Commit()
{
    if (m_fd < 0) {
        return Fail(EBADF);
    }
    if (fsync(m_fd) != 0) {
        const int error = errno;
        Discard();
        return Fail(error);
    }
    const bool placed = m_named.empty() ? LinkUnnamed() : std::rename(m_named.c_str(), m_target.c_str()) == 0;
    const int error = placed ? 0 : errno;
    if (placed) {
        m_named.clear();
    }
    const int closed = close(m_fd);
    m_fd = -1;
    if (!placed) {
        Discard();
        return Fail(error);
    }
    SyncDirectory(DirectoryOf(m_target));
    // The data was flushed above; a late close error has nothing left to lose.
    (void)closed;
    return true;
}

// Gives the unnamed file its name. A name that is taken (the file we
// replace, or a link planted there) cannot be linked over: the file gets a
// fresh hidden name first and is renamed over the target, which replaces
// whatever the name held in one step.
bool CAtomicFile::LinkUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    auto linkTo = [&](const std::string& name) {
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        // Without /proc the descriptor itself may be linked (needs a privilege).
        return errno == ENOENT && linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    };
    if (linkTo(m_target)) {
        return true;
    }
    if (errno != EEXIST) {
        return false;
    }
    const std::string directory = DirectoryOf(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = FreshName(directory);
        if (!linkTo(name)) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        if (std::rename(name.c_str(), m_target.c_str()) == 0) {
            return true;
        }
        const int error = errno;
        unlink(name.c_str());
        errno = error;
        return false;
    }
    errno = EEXIST;
    return false;
}

void CAtomicFile::Discard()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_named.empty()) {
        unlink(m_named.c_str());
        m_named.clear();
    }
}

bool CAtomicFile::Fail(int error)
{
    m_error = error;
    return false;
}

bool WriteFileAtomically(const std::string& hostPath, std::string_view bytes, int* error)
{
    CAtomicFile file;
    int failure = 0;
    const bool opened = file.Open(hostPath);
    if (opened && !WriteAll(file.Descriptor(), bytes.data(), bytes.size())) {
        failure = errno != 0 ? errno : EIO;
    } else if (!opened || !file.Commit()) {
        failure = file.Error();
    }
    if (failure != 0 && error) {
        *error = failure;
    }
    return failure == 0;
}

bool IsDiskFullError(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

void UseNamedTemporaryFilesForTesting(bool named)
{
    g_namedForTesting = named;
}

}  // namespace tansy
