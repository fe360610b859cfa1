// Reads arbitrary bytes as a picture (a BMP file image, or a GIF file when
// built with PW_FUZZ_GIF) and writes what was accepted back as a BMP image.
#include "picture/Picture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tansy::CMemFile in(data, size);
    tansy::CArchive reader(&in, tansy::CArchive::load);
    try {
        const auto picture = ReadPicture(reader, PW_FUZZ_GIF ? kPictureGifFile : kPictureBitmapFile);
        tansy::CMemFile out;
        tansy::CArchive writer(&out, tansy::CArchive::store);
        WritePicture(writer, picture.get());
    } catch (const tansy::CArchiveException&) {
        // A refused picture is the expected outcome for most inputs.
    }
    return 0;
}
