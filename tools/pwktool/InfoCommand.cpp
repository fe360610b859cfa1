/*
 * Prints a drawing as text from two sources: the loaded document gives the font, the sound, the
 * picture's size and the dots, while the version and the colour depth come from the raw bytes at
 * the start of the file. The document has to be opened first, because its number of dots decides
 * where the depth lies and how many bytes are read.
 */
#include "tools/pwktool/InfoCommand.h"

#include "model/Dot.h"
#include "picture/Dib.h"
#include "tools/pwktool/ToolDocument.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kHeaderBytes = 118;  // tag, version, font, dot count
constexpr std::size_t kPrizeBytes = 300;

// Where the picture's bit count lies: in the BMP image behind the dot
// records and the prize field.
std::size_t DepthOffset(std::size_t dots)
{
    // The last 14 bytes are the fields before the bit count in a BMP info header: its size, width
    // and height of 4 bytes each and the planes of 2.
    return kHeaderBytes + dots * CDot::kRecordSize + kPrizeBytes + kFileHeaderBytes + 14;
}

// The picture's depth as the file stores it.
int StoredDepth(const std::vector<std::uint8_t>& bytes, std::size_t dots)
{
    // Both bytes of the value must be there; a file that ends earlier gives 0.
    const std::size_t at = DepthOffset(dots);
    if (bytes.size() < at + 2) {
        return 0;
    }
    return GetLe16(bytes.data() + at);
}

// The position in the list, counted from 1, is printed beside the dot's stored number, so that a
// difference between them shows.
void PrintDot(std::size_t index, const CDot& dot)
{
    std::printf("dot %zu: number %u at (%d, %d), label %u, radius %u, colour %06X", index + 1,
                static_cast<unsigned>(dot.m_number), dot.m_pos.x, dot.m_pos.y,
                static_cast<unsigned>(dot.m_labelLocation), static_cast<unsigned>(dot.m_radius),
                static_cast<unsigned>(dot.m_color));
    if (dot.m_curved != 0) {
        std::printf(", curve (%d, %d) (%d, %d)\n", dot.m_ctrl1.x, dot.m_ctrl1.y, dot.m_ctrl2.x, dot.m_ctrl2.y);
    } else {
        std::printf(", straight\n");
    }
}

}  // namespace

int RunInfoCommand(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pwktool info FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    CdotsDoc doc;
    std::string error;
    std::vector<std::uint8_t> bytes;
    // The order matters: the second call uses the dots that the first one loads.
    if (!OpenDrawing(doc, path, error) || !ReadFileStart(path, DepthOffset(doc.m_dots.size()) + 2, bytes, error)) {
        ReportFailure(path, error);
        return 1;
    }
    std::printf("file: %s\n", path.c_str());
    // Must come before the version is read, as there are no bytes to read it from.
    if (bytes.empty()) {
        std::printf("an empty file: a new drawing without dots and without a picture\n");
        return 0;
    }
    std::printf("tag: PIPWIK\n");
    std::printf("version: %u\n", static_cast<unsigned>(GetLe16(bytes.data() + 6)));
    const LabelFont& font = doc.m_labelFont;
    // The length is bounded because a face name that fills its field has no closing zero.
    std::printf("label font: \"%.*s\", height %d, weight %d\n",
                static_cast<int>(strnlen(font.faceName, sizeof font.faceName)), font.faceName, font.height,
                font.weight);
    std::printf("prize sound: \"%s\"\n", doc.m_prizeSound.c_str());
    const tansy::CBitmap* picture = doc.m_pPicture.get();
    std::printf("picture: %d x %d, %d bits per pixel\n", picture != nullptr ? picture->Width() : 0,
                picture != nullptr ? picture->Height() : 0, StoredDepth(bytes, doc.m_dots.size()));
    std::printf("dots: %zu\n", doc.m_dots.size());
    for (std::size_t i = 0; i < doc.m_dots.size(); ++i) {
        PrintDot(i, *doc.m_dots[i]);
    }
    return 0;
}
