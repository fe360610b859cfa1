#pragma once
// The single-document template: it ties the one document, the frame and the
// view together, makes them the first time, and reuses the document for
// every New and Open (asking first whether to save a modified drawing).

#include "platform/core/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"

#include <functional>
#include <memory>
#include <string>

namespace tansy {

class CSingleDocTemplate {
public:
    // The seven fields of the document string, separated by newlines.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CSingleDocTemplate(unsigned resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    // The field of the document string (resource id), empty when missing.
    std::string GetDocString(DocStringIndex index) const;
    unsigned GetResourceId() const { return m_resourceId; }

    // New (path null) or Open. Makes the document, frame and view the first
    // time; otherwise asks to save a modified document first. Returns the
    // document, or null when cancelled or failed (the failure was reported).
    CDocument* OpenDocumentFile(const char* path, bool makeVisible = true);

    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }
    // "Untitled" when the document string names no document.
    void SetDefaultTitle(CDocument* document) const;

    // Takes the frame down (the view first), empties and deletes the document.
    void CloseAllDocuments();

private:
    bool CreateFrame();
    // Makes the document and frame the first time (created set), or asks
    // to save the document that is there. False to stop.
    bool PrepareDocument(bool& created);
    // Reads the file into the document; reports a failure.
    bool ReadInto(CDocument& doc, const char* path);

    unsigned m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
};

// What the framework does for a document's Save, Save As and the save
// question (the document itself only reads and writes its file).
// "Save changes to %1?": true to go on (saved or not wanted), false to stay.
bool SaveModified(CDocument& document);
// Save: to the document's file, or through Save As when it has none.
bool DoFileSave(CDocument& document);
// Save As (path empty: ask for a name with the template's filter).
bool DoSave(CDocument& document, const std::string& path, bool replace = true);

// The file name part of a path, as document titles show it.
std::string FileTitle(const std::string& path);

}  // namespace tansy
