/*
 * Takes the picture out of a drawing, a GIF or a bitmap file and writes it as a bitmap. The first
 * bytes of the input, not its name, decide how it is read. The result is built in memory and
 * written to the output in one step, so a failed conversion leaves an existing file alone.
 */
#include "tools/pwktool/PictureCommand.h"

#include "picture/Picture.h"
#include "platform/core/Archive.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Document.h"
#include "tools/pwktool/ToolDocument.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using tansy::CArchive;
using tansy::CArchiveException;
using tansy::CBitmap;

namespace {

// The length is compared first, so a file shorter than the text does not match and memcmp stays
// inside the bytes.
bool StartsWith(const std::vector<std::uint8_t>& bytes, const char* text)
{
    const std::size_t n = std::strlen(text);
    return bytes.size() >= n && std::memcmp(bytes.data(), text, n) == 0;
}

// The picture of IN, whichever of the three kinds of file it is.
std::unique_ptr<CBitmap> ReadInput(const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileStart(path, 6, bytes, error)) {
        return nullptr;
    }
    if (StartsWith(bytes, "PIPWIK")) {
        CdotsDoc doc;
        if (!OpenDrawing(doc, path, error)) {
            return nullptr;
        }
        // Moved out, because the document and what it still owns end with this block.
        return std::move(doc.m_pPicture);
    }
    try {
        tansy::CDiskFile file(path, tansy::CDiskFile::modeRead);
        CArchive ar(&file, CArchive::load);
        // Whatever does not start with "GIF" goes to the bitmap reader.
        return ReadPicture(ar, StartsWith(bytes, "GIF") ? kPictureGifFile : kPictureBitmapFile);
    } catch (const CArchiveException& e) {
        // Both kinds of failure become a message here and end in the null below, which the caller
        // reports.
        error = tansy::ArchiveErrorMessage(e, false);
    } catch (const tansy::CFileException& e) {
        error = tansy::FileErrorMessage(e, false);
    }
    return nullptr;
}

}  // namespace

int RunPictureCommand(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pwktool picture IN OUT.bmp\n");
        return 2;
    }
    std::string error;
    const std::unique_ptr<CBitmap> picture = ReadInput(argv[1], error);
    if (!picture) {
        ReportFailure(argv[1], error);
        return 1;
    }
    tansy::CMemFile out;
    CArchive ar(&out, CArchive::store);
    try {
        WritePicture(ar, picture.get());
    } catch (const CArchiveException& e) {
        ReportFailure(argv[2], tansy::ArchiveErrorMessage(e, true));
        return 1;
    }
    const auto& bytes = out.Bytes();
    if (!tansy::WriteFileAtomically(argv[2],
                                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        ReportFailure(argv[2], "Failed to save document.");
        return 1;
    }
    return 0;
}
