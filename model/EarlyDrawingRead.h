#pragma once
// The drawing named on the command line, read on a thread of its own while
// the program starts its toolkit and builds its window, neither needing the
// other. A large picture's rows are not read then: filling tens of
// megabytes of fresh memory beside the toolkit's start slowed it by more
// than the read took, so the document gets them after the window's first
// paint (see DeferredRows.h). The document takes what was read only when
// the file is still the one that was read; another file, a changed one, or
// a read that failed is read again by the document itself, which then
// reports what it finds as always.

#include "model/dotsDoc.h"
#include "platform/core/FileIdentity.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class CEarlyDrawingRead {
public:
    // Starts reading the file at hostPath as a drawing.
    explicit CEarlyDrawingRead(std::string hostPath);
    // Waits for the read, which cannot be stopped half-way.
    ~CEarlyDrawingRead();
    CEarlyDrawingRead(const CEarlyDrawingRead&) = delete;
    CEarlyDrawingRead& operator=(const CEarlyDrawingRead&) = delete;

    // Waits until the read is over.
    void Wait();
    // Whether the read of hostPath is over, without waiting for it.
    bool IsOverFor(const std::string& hostPath) const;
    // Waits for the read and hands it over when it succeeded and the file
    // at hostPath is the very file read, unchanged since; null otherwise
    // and on every later call.
    std::unique_ptr<CdotsDoc> Take(const std::string& hostPath);

private:
    void Read();
    void ReadFile();

    std::string m_path;
    std::unique_ptr<CdotsDoc> m_drawing;
    std::optional<tansy::FileIdentity> m_identity;
    std::atomic<bool> m_over{false};
    std::thread m_worker;
};
