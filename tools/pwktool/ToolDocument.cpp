/*
 * Opens drawings through the document class, reads the leading bytes of files and prints refusals.
 * The two readers report failure by returning false with a text in error, which a caller can hand
 * on to ReportFailure.
 */
#include "tools/pwktool/ToolDocument.h"

#include "applogic/AppSettings.h"
#include "platform/core/Archive.h"
#include "platform/core/Document.h"

#include <algorithm>
#include <cstdio>

bool OpenDrawing(CdotsDoc& doc, const std::string& path, std::string& error)
{
    // The tool reads every file it inspects as a drawing, whatever its name.
    CAppSettings asDrawing;
    asDrawing.m_openKind = kOpenDrawing;
    bool opened = false;
    {
        const CScopedAppSettings installed(asDrawing);
        opened = doc.OnOpenDocument(path);
    }
    // Copied on success as well, so the return value, not error, tells whether the open worked.
    error = doc.GetLastError();
    return opened;
}

bool ReadFileStart(const std::string& path, std::size_t count, std::vector<std::uint8_t>& bytes, std::string& error)
{
    try {
        tansy::CDiskFile file(path, tansy::CDiskFile::modeRead);
        bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.GetLength(), count)));
        // Trimmed to what was really read: a 10-byte file with a count of 64 leaves at most 10
        // bytes.
        bytes.resize(file.Read(bytes.data(), bytes.size()));
        return true;
    } catch (const tansy::CFileException& e) {
        error = tansy::FileErrorMessage(e, false);
        return false;
    }
}

void ReportFailure(const std::string& path, const std::string& message)
{
    const std::string text = message.empty() ? "Failed to open document." : message;
    if (text.find(path) != std::string::npos) {
        std::fprintf(stderr, "%s\n", text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), text.c_str());
    }
}
