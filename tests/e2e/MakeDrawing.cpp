// Writes a small drawing for the end-to-end test: a picture with a few
// chains of dots, so that the game has something to show.
//   e2e_make_drawing OUT.pwk [dots]

#include "model/dotsDoc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_make_drawing OUT.pwk [dots]\n");
        return 2;
    }
    const int dots = argc > 2 ? std::atoi(argv[2]) : 12;
    CdotsDoc doc;
    doc.m_pPicture = std::make_unique<tansy::CBitmap>(400, 300, 0xFF3060C0U);
    // A circle of dots, as a child's first drawing might be.
    for (int i = 0; i < dots; ++i) {
        const double angle = 6.283185307 * i / dots;
        const int x = 200 + static_cast<int>(120 * std::cos(angle));
        const int y = 150 + static_cast<int>(100 * std::sin(angle));
        doc.AddDot(tansy::POINT{x, y}, 100);
    }
    for (auto& dot : doc.m_dots) {
        dot->m_radius = 4;
    }
    if (!doc.OnSaveDocument(argv[1])) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], doc.GetLastError().c_str());
        return 1;
    }
    doc.DeleteContents();
    return 0;
}
