#include "model/EarlyDrawingRead.h"

#include "picture/DeferredRows.h"

#include <exception>
#include <utility>

using tansy::IdentityOfFile;

CEarlyDrawingRead::CEarlyDrawingRead(std::string hostPath) : m_path(std::move(hostPath))
{
    m_worker = std::thread([this] { Read(); });
}

CEarlyDrawingRead::~CEarlyDrawingRead()
{
    Wait();
}

void CEarlyDrawingRead::Wait()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

bool CEarlyDrawingRead::IsOverFor(const std::string& hostPath) const
{
    return hostPath == m_path && m_over.load(std::memory_order_acquire);
}

// Runs on the worker: touches nothing but this object and the file.
void CEarlyDrawingRead::Read()
{
    ReadFile();
    m_over.store(true, std::memory_order_release);
}

void CEarlyDrawingRead::ReadFile()
{
    const auto before = IdentityOfFile(m_path);
    // An empty file is no drawing to take: the document reads it itself,
    // keeping what it holds, as it does for every empty file.
    if (!before || before->size <= 0) {
        return;
    }
    try {
        auto drawing = std::make_unique<CdotsDoc>();
        drawing->ReadFilesAs(DrawingForm::drawing);
        // A large picture's rows are left for later: the window can show
        // the drawing before they are read, and the document waits for
        // them wherever their pixels are used.
        CRowDeferral deferral;
        if (!drawing->CDocument::OnOpenDocument(m_path)) {
            return;
        }
        drawing->HoldPictureRows(deferral.Take());
        // Written to while it was read: what was read may be neither version.
        if (IdentityOfFile(m_path) != before) {
            return;
        }
        m_drawing = std::move(drawing);
        m_identity = before;
    } catch (const std::exception&) {
        // The document's own read meets the same fault and answers for it.
        m_drawing.reset();
    }
}

std::unique_ptr<CdotsDoc> CEarlyDrawingRead::Take(const std::string& hostPath)
{
    Wait();
    std::unique_ptr<CdotsDoc> drawing = std::move(m_drawing);
    if (!drawing || !m_identity || IdentityOfFile(hostPath) != m_identity) {
        return nullptr;
    }
    return drawing;
}
