/*
 * Each constructor installs a handler that logs the request and returns the stored answer; the
 * destructor clears it, so no later call reaches a dead recorder. Because the handler captures
 * this, recorders cannot be copied.
 */
#include "tests/support/DialogRecorders.h"

#include <utility>

using namespace tansy;

namespace pwtest {

CBoxRecorder::CBoxRecorder(int answer) : m_answer(answer)
{
    SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return m_answer;
    });
}

CBoxRecorder::~CBoxRecorder()
{
    SetMessageBoxHandler({});
}

CFileDialogRecorder::CFileDialogRecorder(FileDialogResult result) : m_result(std::move(result))
{
    SetFileDialogHandler([this](const FileDialogRequest& request) {
        m_requests.push_back(request);
        return m_result;
    });
}

CFileDialogRecorder::~CFileDialogRecorder()
{
    SetFileDialogHandler({});
}

}  // namespace pwtest
