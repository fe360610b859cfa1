#pragma once
// Recording fakes of the framework's message boxes and file dialogs: each
// answers with a fixed result and remembers what it was asked, for the life
// of the object.

#include "platform/framework/FileDialog.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Wnd.h"

#include <vector>

namespace pwtest {

class CBoxRecorder {
public:
    explicit CBoxRecorder(int answer = tansy::IDOK);
    ~CBoxRecorder();
    CBoxRecorder(const CBoxRecorder&) = delete;
    CBoxRecorder& operator=(const CBoxRecorder&) = delete;
    int m_answer;
    std::vector<tansy::MessageBoxRequest> m_boxes;
};

class CFileDialogRecorder {
public:
    explicit CFileDialogRecorder(tansy::FileDialogResult result);
    ~CFileDialogRecorder();
    CFileDialogRecorder(const CFileDialogRecorder&) = delete;
    CFileDialogRecorder& operator=(const CFileDialogRecorder&) = delete;
    tansy::FileDialogResult m_result;
    std::vector<tansy::FileDialogRequest> m_requests;
};

}  // namespace pwtest
