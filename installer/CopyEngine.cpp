#include "installer/CopyEngine.h"

#include "dosutil/DosDirectory.h"
#include "dosutil/DosDrive.h"
#include "dosutil/DosErrors.h"
#include "installer/CopyFile.h"
#include "installer/InstallScreen.h"
#include "installer/InstallerState.h"
#include "installer/PathSpec.h"
#include "installer/SetupScript.h"
#include "installer/StringTable.h"
#include "platform/core/Paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kDiskPromptOk = 2;
constexpr int kButtonIgnore = 1;
constexpr int kButtonRetry = 2;
constexpr int kWriteFault = 29;

// The pass a line is copied in: disks 1 to 9, then A, B, C and so on, then
// any other disk character in the order of its code. A line without a disk
// prefix goes with disk 1.
int DiskPass(const char* line)
{
    if (line[0] == '\0' || line[1] != ':') {
        return 0;
    }
    const auto c = static_cast<unsigned char>(line[0]);
    if (c >= '1' && c <= '9') {
        return c - '1';
    }
    if (std::isalpha(c) && c < 0x80) {
        return 9 + (std::toupper(c) - 'A');
    }
    return 100 + c;
}

std::vector<const char*> LinesInDiskOrder(std::vector<const char*> lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const char* a, const char* b) { return DiskPass(a) < DiskPass(b); });
    return lines;
}

bool FieldEquals(const char* line, int n, const char* expected)
{
    char field[kPathSize];
    return GetField(line, n, field, sizeof field) && std::strcmp(field, expected) == 0;
}

// The label of a disk for the disk prompt: field 2 of its key in "disks".
void DiskLabel(char disk, char* out, std::size_t size)
{
    const char key[2] = {disk, '\0'};
    char value[kValueSize];
    out[0] = '\0';
    if (GetScriptString(FindText(kTextDisksSection), key, value, sizeof value)) {
        GetField(value, 2, out, size);
    }
}

// Asks for the disk of a missing file. On OK the typed directory becomes
// SourceRoot and path names the file there; false on Cancel.
bool AskForDisk(const char* sourceSpec, char* path, std::size_t size)
{
    char fileName[kPathSize];
    CopyText(fileName, sizeof fileName, FileNamePart(path));
    DirectoryPart(path);
    char label[kValueSize];
    DiskLabel(sourceSpec[0], label, sizeof label);
    if (InstallScreen().PromptForDisk(label, path, size) != kDiskPromptOk) {
        return false;
    }
    CopyText(SourceRoot, sizeof SourceRoot, path);
    AppendPath(path, size, fileName);
    return true;
}

// Copies one file with the disk prompt and the error dialog: 0 when it is
// done or the user chose Ignore, else the code the user chose Exit for.
int CopyWithRecovery(const char* sourceSpec, char* path, const char* destDir, bool compressed)
{
    for (;;) {
        const int code = CopyOneFile(path, destDir, compressed);
        if (code == 0) {
            return 0;
        }
        if ((code == 2 || code == 3) && AskForDisk(sourceSpec, path, kPathSize)) {
            continue;
        }
        // The root may have changed in the disk prompt.
        ResolvePathSpec(sourceSpec, path, kPathSize);
        // A write fault, or a destination that cannot be made, names the
        // file being written: under its expanded name for a compressed file.
        char shown[2 * kPathSize];
        CopyText(shown, sizeof shown, path);
        if (code == kWriteFault || code == kDosAccessDenied) {
            DestinationFileName(path, destDir, compressed, shown, sizeof shown);
        }
        const int button = ShowCopyError(code, shown);
        if (button == kButtonRetry) {
            continue;
        }
        return button == kButtonIgnore ? 0 : code;
    }
}

// Progress for an audio file that is left out: the installed file's size
// when there is one, else the size its copy would have added, so that the
// display still reaches its end.
void CountSkippedAudio(const char* path, const char* destDir, bool compressed)
{
    int kilobytes = -1;
    ShouldCopyFile(path, destDir, compressed, &kilobytes);
    if (kilobytes < 0) {
        const auto host = tansy::DosToHostPath(path);
        struct stat st {};
        kilobytes = host && stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode) ? RoundedKilobytes(st.st_size) : 0;
    }
    InstallScreen().AdvanceProgress(kilobytes);
}

int InstallLine(const char* line, const char* destDir)
{
    char sourceSpec[kPathSize];
    GetField(line, 1, sourceSpec, sizeof sourceSpec);
    if (FileNamePart(sourceSpec)[0] == '*') {
        return 0;
    }
    if (!PumpAndCheckAbort(true, line)) {
        return kAbortedBeforeEntry;
    }
    char path[kPathSize];
    ResolvePathSpec(sourceSpec, path, sizeof path);
    const bool compressed = FieldEquals(line, 3, "COMP");
    int kilobytes = 0;
    if (SkipAudio && std::strstr(path, ".WA_")) {
        CountSkippedAudio(path, destDir, compressed);
    } else if (FieldEquals(line, 2, "YES") && !ShouldCopyFile(path, destDir, compressed, &kilobytes)) {
        InstallScreen().AdvanceProgress(kilobytes);
    } else if (const int code = CopyWithRecovery(sourceSpec, path, destDir, compressed)) {
        return code;
    }
    return PumpAndCheckAbort(false, line) ? 0 : kAbortedAfterEntry;
}

}  // namespace

bool PumpAndCheckAbort(bool showStatus, const char* line)
{
    char status[kDescriptionSize];
    if (showStatus && line && GetField(line, 4, status, sizeof status)) {
        InstallScreen().SetStatusText(status);
    }
    return InstallScreen().PumpMessages();
}

int InstallEntry(const char* source, const char* destination)
{
    if (!*source || !*destination) {
        return 0;
    }
    char destDir[kPathSize];
    ResolvePathSpec(destination, destDir, sizeof destDir);
    std::vector<const char*> lines;
    if (source[0] == '#') {
        for (ScriptLine line = FindSection(source + 1); line; line = NextScriptLine(line)) {
            lines.push_back(line);
        }
        if (lines.empty()) {
            return 0;
        }
    } else {
        lines.push_back(source);
    }
    // The host's root (Z:) is no place to install to: only the drives of the
    // prefix and those the user mapped are written.
    if (!IsInstallDrive(DriveLetterOf(destDir))) {
        ShowCopyError(kDosInvalidDrive, destDir);
        return kDosInvalidDrive;
    }
    if (!DirectoryExists(destDir)) {
        // Only the last level is made: the installer never creates a tree.
        if (const int error = MakeDirectory(destDir)) {
            ShowCopyError(error, destDir);
            return error;
        }
    }
    // Critical-error prompts for an empty drive do not exist here: a
    // missing disk directory already gives "file not found".
    for (const char* line : LinesInDiskOrder(std::move(lines))) {
        if (const int code = InstallLine(line, destDir)) {
            return code;
        }
    }
    return 0;
}

int InstallSection(const char* section)
{
    ScriptLine line = FindSection(section);
    if (!line) {
        return 0;
    }
    for (; line; line = NextScriptLine(line)) {
        char source[kValueSize];
        char destination[kValueSize];
        GetField(line, 1, source, sizeof source);
        GetField(line, 2, destination, sizeof destination);
        if (InstallEntry(source, destination) != 0) {
            return 0;
        }
    }
    return 1;
}
