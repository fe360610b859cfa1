#pragma once
// The document of a document/view application: the data, its modified flag,
// title and path, and the views that show it. Opening and saving belong to
// the framework, which calls DeleteContents, Serialize and the overrides
// below and turns the archive's exceptions into its messages.

#include "platform/core/Archive.h"
#include "platform/core/CmdTarget.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tansy {

// A view as the document sees it: something to tell of changes.
class CDocumentView {
public:
    virtual ~CDocumentView() = default;
    virtual void OnUpdate(long hint) = 0;
    // Called by documents that reset their views after an open.
    virtual void OnInitialUpdate() {}
    // The drawing size changed: the view sets its scroll ranges (0..cx, 0..cy)
    // and scroll positions to 0.
    virtual void ResetScrolling(int /*cx*/, int /*cy*/) {}
};

class CDocument : public CCmdTarget {
public:
    ~CDocument() override = default;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& title) { m_title = title; }
    // The full path (host) of the file, empty for a new document.
    const std::string& GetPathName() const { return m_pathName; }
    virtual void SetPathName(const std::string& path) { m_pathName = path; }

    void AddView(CDocumentView* view) { m_views.push_back(view); }
    void RemoveView(CDocumentView* view)
    {
        m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    }
    const std::vector<CDocumentView*>& Views() const { return m_views; }

    // Tells every view of a change (no sender, no object, a hint).
    void UpdateAllViews(long hint)
    {
        for (CDocumentView* view : m_views) {
            view->OnUpdate(hint);
        }
    }

    // New: empties the document. Returns false when that fails.
    virtual bool OnNewDocument()
    {
        DeleteContents();
        SetModifiedFlag(false);
        return true;
    }
    // Open: empties the document and reads the file (a host path) through
    // Serialize; a file of length 0 is not read at all. On failure the
    // document is empty and modified, and GetLastError() holds the
    // framework's message for the failure.
    virtual bool OnOpenDocument(const std::string& path);
    // Whether opening path is over at once, its contents being in memory
    // already: the framework then shows no wait cursor for it, whose making
    // alone takes longer than such an open.
    virtual bool OpensAtOnce(const std::string& /*path*/) const { return false; }
    // Save: writes through Serialize into a temporary file beside the target
    // and replaces the target only when everything was written, so that a
    // failed save leaves the old file as it was.
    virtual bool OnSaveDocument(const std::string& path);
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar) = 0;
    // Whether writing the document into path keeps all of it. A document
    // that can also be written as a plain file of another kind says no for
    // a name whose kind cannot hold what it has; Save then asks for a name
    // as Save As does, so that nothing is dropped without a choice.
    virtual bool SavesWholeTo(const std::string& /*path*/) const { return true; }

    // The message of the last failed open or save, as the framework shows it.
    const std::string& GetLastError() const { return m_lastError; }

protected:
    void SetLastError(std::string message) { m_lastError = std::move(message); }

private:
    bool m_modified = false;
    std::string m_title;
    std::string m_pathName;
    std::vector<CDocumentView*> m_views;
    std::string m_lastError;
};

// The framework's messages for archive and file failures.
std::string ArchiveErrorMessage(const CArchiveException& e, bool saving);
std::string FileErrorMessage(const CFileException& e, bool saving);

}  // namespace tansy
