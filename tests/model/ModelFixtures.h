#pragma once
// Small helpers for model tests: a settings source with a chosen threshold
// and open kind, and dot layouts written as text.

#include "applogic/AppSettings.h"
#include "model/dotsDoc.h"

#include <sstream>
#include <string>

namespace pwtest {

class CTestSettings final : public CAppSettings {
public:
    explicit CTestSettings(unsigned thresh = 10, int openKind = 1) : m_previous(SetAppSettings(this))
    {
        m_thresh = static_cast<std::uint16_t>(thresh);
        m_openKind = openKind;
    }
    ~CTestSettings() override { SetAppSettings(m_previous); }
    CTestSettings(const CTestSettings&) = delete;
    CTestSettings& operator=(const CTestSettings&) = delete;

private:
    CAppSettings* m_previous;
};

// Fills the document with dots from "number@x,y" words, e.g. "1@0,0 2@10,0 1@50,50".
inline void SetDots(CdotsDoc& doc, const std::string& layout)
{
    doc.m_dots.clear();
    std::istringstream in(layout);
    std::string word;
    while (in >> word) {
        auto dot = std::make_unique<CDot>();
        int number = 0, x = 0, y = 0;
        char at = 0, comma = 0;
        std::istringstream w(word);
        w >> number >> at >> x >> comma >> y;
        dot->Init(static_cast<std::uint16_t>(number), 2, 0, {x, y});
        doc.m_dots.push_back(std::move(dot));
    }
}

// The dots' numbers as "1 2 3 1 2".
inline std::string Numbers(const CdotsDoc& doc)
{
    std::string out;
    for (const auto& dot : doc.m_dots) {
        if (!out.empty()) {
            out += ' ';
        }
        out += std::to_string(dot->m_number);
    }
    return out;
}

}  // namespace pwtest
