/*
 * Builds the messages shown for failed file and archive work, and runs a document's open and save
 * around its Serialize. Both runs clear the last error, let Serialize work on a disk file, turn
 * the exceptions they catch into a message, and then judge success by whether that message is
 * still empty. A failed open ends with an emptied document marked modified; a failed save does not
 * touch the modified flag.
 */
#include "platform/core/Document.h"

namespace tansy {
namespace {

std::string ReplaceName(std::string text, const std::string& name)
{
    const auto at = text.find("%1");
    // A text without the marker comes back unchanged; the 2 is the marker's length.
    return at == std::string::npos ? text : text.replace(at, 2, name);
}

}  // namespace

std::string ArchiveErrorMessage(const CArchiveException& e, bool saving)
{
    // Tested before the cause, so even badSchema gives the general message during a save.
    if (saving) {
        return "Failed to save document.";
    }
    switch (e.m_cause) {
    case CArchiveException::badSchema:
    case CArchiveException::endOfFile:
    case CArchiveException::badClass:
        return "Unexpected file format.";
    default:
        return "Failed to open document.";
    }
}

std::string FileErrorMessage(const CFileException& e, bool saving)
{
    switch (e.m_cause) {
    case CFileException::fileNotFound:
        return ReplaceName("%1\nCannot find this file.\nPlease verify that the correct path and file name are given.",
                           e.m_fileName);
    case CFileException::badPath:
        return ReplaceName("%1\nThis filename is not valid.", e.m_fileName);
    case CFileException::accessDenied:
        return ReplaceName("%1\nAccess to %1 was denied.", e.m_fileName);
    case CFileException::diskFull:
        return ReplaceName("%1 contains an incorrect path.\nDisk full.", e.m_fileName);
    default:
        return ReplaceName(saving ? "An unexpected error occurred while writing %1."
                                  : "An unexpected error occurred while reading %1.",
                           e.m_fileName);
    }
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    // A message left from an earlier failure would make the test at the end reject this open.
    m_lastError.clear();
    try {
        CDiskFile file(path, CDiskFile::modeRead);
        DeleteContents();
        SetModifiedFlag(true);  // dirty while loading, as a failed load leaves it
        // A file of length 0 skips Serialize and opens as an empty, unmodified document.
        if (file.GetLength() != 0) {
            CArchive ar(&file, CArchive::load);
            Serialize(ar);
        }
    } catch (const CArchiveException& e) {
        m_lastError = ArchiveErrorMessage(e, false);
    } catch (const CFileException& e) {
        m_lastError = FileErrorMessage(e, false);
    } catch (const std::bad_alloc&) {
        m_lastError = "Failed to open document.";
    }
    if (!m_lastError.empty()) {
        // Emptied, and marked so: the framework then makes it a new document.
        DeleteContents();
        SetModifiedFlag(true);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path)
{
    m_lastError.clear();
    try {
        CDiskFile file(path, CDiskFile::modeReplace);
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // An exception from Serialize skips this call, so a partly written document is not
        // committed.
        file.Commit();
    } catch (const CArchiveException& e) {
        m_lastError = ArchiveErrorMessage(e, true);
    } catch (const CFileException&) {
        // The cause is dropped here: a full disk and a denied access read the same.
        m_lastError = "Failed to save document.";
    } catch (const std::bad_alloc&) {
        m_lastError = "Failed to save document.";
    }
    if (!m_lastError.empty()) {
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

}  // namespace tansy
