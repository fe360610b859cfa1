/*
 * Makes small drawing files through the document's own save path, and switches the process's
 * current directory for an object's lifetime.
 */
#include "tests/app_gui/AppFixture.h"

#include <unistd.h>

#include <filesystem>

using namespace tansy;

namespace apptest {

void WriteDrawing(const std::string& path, int dots)
{
    CdotsDoc doc;
    doc.m_pPicture = std::make_unique<CBitmap>(40, 30, 0xFFFFFFFFU);
    for (int i = 0; i < dots; ++i) {
        // Dots start at x = 5, ten apart: four fit the 40-wide picture.
        doc.AddDot(POINT{5 + 10 * i, 10}, 100);
    }
    if (!doc.OnSaveDocument(path)) {
        throw std::runtime_error("cannot write the drawing " + path);
    }
    doc.DeleteContents();
}

CCurrentDirectory::CCurrentDirectory(const std::string& dir) : m_previous(std::filesystem::current_path().string())
{
    std::filesystem::current_path(dir);
}

CCurrentDirectory::~CCurrentDirectory()
{
    // Destructors must not throw.
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

}  // namespace apptest
