#pragma once
// Folders of drawings for the selector's tests: a fresh folder that is the
// current directory while the test runs, and drawings with given pictures
// and dots written into it.

#include "model/dotsDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace selectortest {

class CDrawingFolder {
public:
    CDrawingFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pw-selector-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
    ~CDrawingFolder()
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_path);
    }
    CDrawingFolder(const CDrawingFolder&) = delete;
    CDrawingFolder& operator=(const CDrawingFolder&) = delete;

    const std::string& Path() const { return m_path; }

    // A drawing with a white width x height picture and the dots (picture pixels).
    void Write(const std::string& name, int width = 64, int height = 64, const std::vector<tansy::POINT>& dots = {})
    {
        CdotsDoc doc;
        doc.m_pPicture = std::make_unique<tansy::CBitmap>(width, height, 0xFFFFFFFFU);
        for (const tansy::POINT& p : dots) {
            doc.AddDot(p, 100);
        }
        ASSERT_TRUE(doc.OnSaveDocument(m_path + "/" + name)) << doc.GetLastError();
    }

    // A file with the drawing extension that holds no drawing.
    void WriteDamaged(const std::string& name)
    {
        std::ofstream(m_path + "/" + name, std::ios::binary) << "not a drawing at all";
    }

    // Count drawings named D00.PWK, D01.PWK, ...
    void WriteMany(int count)
    {
        for (int i = 0; i < count; ++i) {
            Write((i < 10 ? "D0" : "D") + std::to_string(i) + ".PWK");
        }
    }

private:
    std::string m_path;
    std::filesystem::path m_previous;
};

}  // namespace selectortest
