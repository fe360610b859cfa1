#pragma once
// The game's application object with a stand-in view, started in a folder
// of drawings made for the test, with message boxes and file dialogs
// answered by recorders.

#include "app/PipwikApp.h"
#include "model/dotsDoc.h"
#include "platform/framework/ScrollView.h"
#include "tests/support/DialogRecorders.h"
#include "tests/support/TestEnvironment.h"

#include <string>
#include <vector>

namespace apptest {

// A view that paints nothing: these tests are about the application and
// the frame, not the drawing.
class CPlainView : public tansy::CScrollView {
public:
    void OnDraw(tansy::CDC*) override {}
};

// Writes a small valid drawing (a picture and n dots) to path.
void WriteDrawing(const std::string& path, int dots = 2);

// The current directory for the life of the object.
class CCurrentDirectory {
public:
    explicit CCurrentDirectory(const std::string& dir);
    ~CCurrentDirectory();
    CCurrentDirectory(const CCurrentDirectory&) = delete;
    CCurrentDirectory& operator=(const CCurrentDirectory&) = delete;

private:
    std::string m_previous;
};

// Message boxes and file dialogs are answered by the shared recorders.
using pwtest::CBoxRecorder;
using pwtest::CFileDialogRecorder;

}  // namespace apptest
