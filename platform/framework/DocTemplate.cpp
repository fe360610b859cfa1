/*
 * Carries out New, Open, Save and Save As for the one document, with the questions and messages
 * they need. Opening first settles unsaved changes or builds document, frame and view, then reads
 * the file; a failed read ends in teardown, in the old document kept, or in a new empty one.
 * Saving goes through DoSave, which asks for a name when it has none and records it only after the
 * write succeeded. The save functions stand outside the template and reach it through the
 * application object.
 */
#include "platform/framework/DocTemplate.h"

#include "platform/framework/FileDialog.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Resources.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/WaitCursor.h"

#include <QMainWindow>

#include <optional>

namespace tansy {
namespace {

QWidget* MainWidget()
{
    CFrameWnd* frame = AfxGetMainWnd();
    return frame ? frame->GetSafeHwnd() : nullptr;
}

void ReportFailure(const CDocument& document, const char* fallback)
{
    // The document's own error text takes precedence; the fallback is shown only when the document
    // left none.
    const std::string& message = document.GetLastError();
    ShowMessageBox(MainWidget(), message.empty() ? fallback : message, {}, MB_OK | MB_ICONEXCLAMATION);
}

CSingleDocTemplate* Template()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetDocTemplate() : nullptr;
}

}  // namespace

std::string FileTitle(const std::string& path)
{
    // "/home/plan.pwk" gives "plan.pwk"; a path without a slash comes back whole, and one ending
    // in a slash gives an empty title.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

CSingleDocTemplate::CSingleDocTemplate(unsigned resourceId, DocumentFactory document, FrameFactory frame,
                                       ViewFactory view)
    : m_resourceId(resourceId), m_makeDocument(std::move(document)), m_makeFrame(std::move(frame)),
      m_makeView(std::move(view))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CloseAllDocuments();
}

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const
{
    // Skips index newlines, then takes the text up to the next newline or the end. With
    // "A\nB\n\nD", index 1 gives "B", 2 gives an empty field, 3 gives "D", and 4 runs out of
    // newlines and also gives an empty string, so callers cannot tell an empty field from a
    // missing one.
    const std::string text = LoadString(m_resourceId);
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos) {
            return {};
        }
        ++start;
    }
    const auto end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document) const
{
    const std::string name = GetDocString(docName);
    document->SetTitle(name.empty() ? "Untitled" : name);
}

bool CSingleDocTemplate::CreateFrame()
{
    m_frame = m_makeFrame();
    if (!m_frame) {
        return false;
    }
    CWinApp* app = AfxGetApp();
    // Set before LoadFrame, so that code running during the load already finds the main window. A
    // main window that is already set stays in place.
    if (app && !app->m_pMainWnd) {
        app->m_pMainWnd = m_frame.get();
    }
    if (!m_frame->LoadFrame(m_resourceId)) {
        if (app && app->m_pMainWnd == m_frame.get()) {
            app->m_pMainWnd = nullptr;
        }
        m_frame.reset();
        return false;
    }
    std::unique_ptr<CView> view = m_makeView();
    if (!view || !view->Create(m_frame->GetMainWindow(), m_frame.get())) {
        m_frame.reset();
        if (app) {
            app->m_pMainWnd = nullptr;
        }
        return false;
    }
    // The view gets its document before the frame takes it over. The template keeps ownership of
    // the document and the view is handed a bare pointer, which is why teardown destroys the view
    // first.
    view->SetDocument(m_document.get());
    m_frame->SetView(std::move(view));
    return true;
}

// An existing document stops the operation when the user cancels or the wanted save fails. The
// created flag tells OpenDocumentFile whether a later failure must take everything down again or
// has an earlier document to fall back on.
bool CSingleDocTemplate::PrepareDocument(bool& created)
{
    created = false;
    if (m_document) {
        return SaveModified(*m_document);
    }
    m_document = m_makeDocument();
    if (!m_document) {
        return false;
    }
    created = true;
    if (!m_frame && !CreateFrame()) {
        CloseAllDocuments();
        return false;
    }
    return true;
}

bool CSingleDocTemplate::ReadInto(CDocument& doc, const char* path)
{
    bool opened = false;
    {
        // The wait cursor lives only in this block, so it is gone before ReportFailure shows its
        // message box. It is left out for a file the document says it opens at once.
        std::optional<CWaitCursor> wait;
        if (!doc.OpensAtOnce(path)) {
            wait.emplace();
        }
        // Cleared before the read so that the flag afterwards speaks of the read alone:
        // OpenDocumentFile takes a failed read with the flag still clear to mean that the old
        // contents survived.
        doc.SetModifiedFlag(false);
        opened = doc.OnOpenDocument(path);
    }
    if (!opened) {
        ReportFailure(doc, "Failed to open document.");
        return false;
    }
    doc.SetPathName(path);
    doc.SetTitle(FileTitle(path));
    return true;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, bool makeVisible)
{
    bool created = false;
    if (!PrepareDocument(created)) {
        return nullptr;
    }
    CDocument* doc = m_document.get();
    // The window is shown before the first file is read, so that a view
    // that fits the drawing to its window measures the window the user sees.
    if (created && path && makeVisible) {
        m_frame->ActivateFrame();
    }
    // Taken before ReadInto, which clears the flag. If the user answered No to saving and the read
    // then fails without touching the document, this value marks the old changes as unsaved again.
    const bool wasModified = doc->IsModified();
    if (path && ReadInto(*doc, path)) {
        m_frame->InitialUpdateFrame(doc, makeVisible);
        return doc;
    }
    // The first document of a run that cannot be opened ends the start.
    if (path && created) {
        CloseAllDocuments();
        return nullptr;
    }
    // A document whose failed read left it untouched (still unmodified)
    // keeps what it held, its name and its modified state.
    if (path && !doc->IsModified()) {
        doc->SetModifiedFlag(wasModified);
        return nullptr;
    }
    // New, or a failed open that emptied the document: it becomes a new
    // one, so that no later Save can write the empty drawing over the file
    // that was open before.
    SetDefaultTitle(doc);
    doc->SetPathName({});
    if (!doc->OnNewDocument()) {
        if (created) {
            CloseAllDocuments();
        }
        return nullptr;
    }
    m_frame->InitialUpdateFrame(doc, makeVisible);
    // After a failed open the new empty document is in place and shown, yet the caller still gets
    // null, because the file it asked for was not opened.
    return path ? nullptr : doc;
}

void CSingleDocTemplate::CloseAllDocuments()
{
    // Each part is checked by itself, so this also cleans up a half-built state, such as a
    // document whose frame could not be made, and does nothing on a second call.
    CWinApp* app = AfxGetApp();
    if (m_frame) {
        // The view goes first: its destructor may still read the document.
        m_frame->DestroyView();
        if (app && app->m_pMainWnd == m_frame.get()) {
            app->m_pMainWnd = nullptr;
        }
        m_frame.reset();
    }
    if (m_document) {
        m_document->DeleteContents();
        m_document.reset();
    }
}

bool SaveModified(CDocument& document)
{
    if (!document.IsModified()) {
        return true;
    }
    const std::string name = document.GetPathName().empty() ? document.GetTitle() : document.GetPathName();
    const int answer =
        ShowMessageBox(MainWidget(), "Save changes to " + name + "?", {}, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) {
        return false;
    }
    // Yes goes on only if the save succeeds: a cancelled Save As or a failed write returns false
    // and so stops the New or Open that asked. No goes on without saving.
    if (answer == IDYES) {
        return DoFileSave(document);
    }
    return true;
}

bool DoFileSave(CDocument& document)
{
    const std::string& path = document.GetPathName();
    // A file that could not hold the whole document is not written over by a plain Save; the empty
    // path makes DoSave ask for another name.
    if (!path.empty() && !document.SavesWholeTo(path)) {
        return DoSave(document, {}, true);
    }
    return DoSave(document, path, true);
}

namespace {

// The name Save As offers: the title, with the template's extension added
// when it has none, or put in place of one that would not keep the whole
// document.
std::string ProposedName(const CDocument& document, const std::string& extension)
{
    std::string proposed = document.GetTitle();
    if (extension.empty()) {
        return proposed;
    }
    // With the extension ".PWK", "Plan" becomes "Plan.PWK". "Plan.v2.bmp" becomes "Plan.v2.PWK" if
    // the document says that name would not keep it whole, since only the text from the last dot
    // is replaced; otherwise it stays.
    const std::size_t dot = proposed.rfind('.');
    if (dot == std::string::npos) {
        return proposed.append(extension);
    }
    if (!document.SavesWholeTo(proposed)) {
        return proposed.substr(0, dot).append(extension);
    }
    return proposed;
}

}  // namespace

bool DoSave(CDocument& document, const std::string& path, bool replace)
{
    std::string target = path;
    if (target.empty()) {
        CSingleDocTemplate* docTemplate = Template();
        FileDialogRequest request;
        request.open = false;
        request.title = "Save As";
        std::string extension;
        if (docTemplate) {
            extension = docTemplate->GetDocString(CSingleDocTemplate::filterExt);
            const std::string filter = docTemplate->GetDocString(CSingleDocTemplate::filterName);
            if (!filter.empty()) {
                request.filters.push_back(FileFilter{filter, "*" + extension});
            }
        }
        // Added last, so the template's own filter, when it has one, comes first and is the one
        // the request selects by default.
        request.filters.push_back(FileFilter{"All Files (*.*)", "*.*"});
        request.defaultExtension = extension;
        request.fileName = ProposedName(document, extension);
        const FileDialogResult result = ShowFileDialog(MainWidget(), request);
        if (!result.confirmed) {
            return false;
        }
        target = result.path;
    }
    bool saved = false;
    {
        CWaitCursor wait;
        saved = document.OnSaveDocument(target);
    }
    if (!saved) {
        ReportFailure(document, "Failed to save document.");
        return false;
    }
    // With replace false the file is written as a copy: the document keeps its path and title, and
    // the recent file list is not touched.
    if (replace) {
        document.SetPathName(target);
        document.SetTitle(FileTitle(target));
        if (CWinApp* app = AfxGetApp()) {
            app->AddToRecentFileList(target);
        }
    }
    return true;
}

}  // namespace tansy
