#include "picture/BmpImage.h"

#include "picture/DibConvert.h"
#include "picture/DibLimits.h"
#include "picture/DibRowStream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

using tansy::CArchive;

namespace {

// Information headers run from 40 bytes (the common one) to 124 (the fifth
// version); anything longer is taken as a header with unknown tail fields,
// up to a bound that keeps a damaged size field from swallowing the file.
constexpr std::uint32_t kMaxInfoHeaderBytes = 4096;
// The fields of the longer headers that matter here: the colour masks.
constexpr std::uint32_t kHeaderWithMasks = 52;

bool ReadFully(CArchive& ar, void* buffer, std::size_t count)
{
    return ar.Read(buffer, count) == count;
}

bool Skip(CArchive& ar, std::uint64_t count)
{
    std::array<std::uint8_t, 4096> scratch{};
    while (count > 0) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, scratch.size()));
        if (!ReadFully(ar, scratch.data(), n)) {
            return false;
        }
        count -= n;
    }
    return true;
}

std::uint64_t BytesLeft(const CArchive& ar)
{
    const tansy::CFile* file = ar.GetFile();
    const std::uint64_t length = file->GetLength();
    const std::uint64_t position = file->GetPosition();
    return length > position ? length - position : 0;
}

// What the information header and its neighbours say, before the block exists.
struct BmpLayout {
    BITMAPINFOHEADER header;
    std::array<std::uint8_t, kMaskBytes> masks{};
    std::vector<std::uint8_t> colorTable;
    DibGeometry geometry;
    std::uint64_t consumed = 0;  // bytes of the image read so far
};

// Reads the information header (of any accepted length) and the masks that
// BI_BITFIELDS pictures carry, and keeps the header in its 40-byte form.
bool ReadInfoHeader(CArchive& ar, BmpLayout& layout)
{
    std::array<std::uint8_t, kHeaderWithMasks> bytes{};
    if (!ReadFully(ar, bytes.data(), 4)) {
        return false;
    }
    const std::uint32_t size = GetLe32(bytes.data());
    // The older 12-byte header is refused, as are headers too short to hold
    // the fields of the 40-byte one.
    if (size < kInfoHeaderBytes || size > kMaxInfoHeaderBytes) {
        return false;
    }
    const std::uint32_t kept = std::min<std::uint32_t>(size, kHeaderWithMasks);
    if (!ReadFully(ar, bytes.data() + 4, kept - 4) || !Skip(ar, size - kept)) {
        return false;
    }
    layout.header = ParseInfoHeader(bytes.data());
    layout.consumed = kFileHeaderBytes + size;
    if (layout.header.biCompression == BI_BITFIELDS) {
        if (size >= kHeaderWithMasks) {
            std::memcpy(layout.masks.data(), bytes.data() + kInfoHeaderBytes, kMaskBytes);
        } else if (ReadFully(ar, layout.masks.data(), kMaskBytes)) {
            layout.consumed += kMaskBytes;
        } else {
            return false;
        }
    }
    layout.header.biSize = kInfoHeaderBytes;
    return true;
}

// Applies the colour-count rule and the size checks, and reads the colour
// table. A colour table cut short is not detected here, as the pixel rows
// after it then decide. rowsAt, when known (else 0), is where the rows
// begin, counted from the start of the image: a table that the rows begin
// inside of is shorter than the colour count says, and its missing entries
// are black.
bool ReadColorTable(CArchive& ar, BmpLayout& layout, std::uint64_t rowsAt)
{
    BITMAPINFOHEADER& h = layout.header;
    if (!DibFormatSupported(h)) {
        return false;
    }
    const auto geometry = CheckDibGeometry(h.biWidth, h.biHeight, h.biBitCount);
    if (!geometry) {
        return false;
    }
    layout.geometry = *geometry;
    std::array<std::uint8_t, kInfoHeaderBytes> normalised{};
    StoreInfoHeader(normalised.data(), h);
    const std::uint32_t colors = DibColorCount(normalised);
    if (colors > kMaxColorEntries) {
        return false;
    }
    h.biClrUsed = colors;
    layout.colorTable.assign(std::size_t{colors} * 4, 0);
    std::size_t present = layout.colorTable.size();
    if (rowsAt >= layout.consumed && rowsAt - layout.consumed < present) {
        present = static_cast<std::size_t>(rowsAt - layout.consumed) / 4 * 4;
    }
    const std::size_t got = ar.Read(layout.colorTable.data(), present);
    layout.consumed += got;
    return true;
}

// Bitmap files may leave a gap between the colour table and the rows;
// bfOffBits says where the rows are. An offset that does not lie ahead of
// the table and inside the file is not trusted, and the rows are taken to
// follow the table directly.
bool SkipToRows(CArchive& ar, const BITMAPFILEHEADER& fh, BmpLayout& layout)
{
    const std::uint64_t offset = fh.bfOffBits;
    if (offset <= layout.consumed || offset - layout.consumed > BytesLeft(ar)) {
        return true;
    }
    const bool skipped = Skip(ar, offset - layout.consumed);
    layout.consumed = offset;
    return skipped;
}

// Writes the header, the masks and the colour table into the start of the
// block, which has room for them.
void StoreHeaderParts(PackedDib& dib, const BmpLayout& layout, std::size_t maskBytes)
{
    dib.SetHeader(layout.header);
    std::memcpy(dib.Data() + kInfoHeaderBytes, layout.masks.data(), maskBytes);
    if (!layout.colorTable.empty()) {
        std::memcpy(dib.Data() + kInfoHeaderBytes + maskBytes, layout.colorTable.data(), layout.colorTable.size());
    }
}

std::size_t MaskBytesOf(const BmpLayout& layout)
{
    return layout.header.biCompression == BI_BITFIELDS ? kMaskBytes : 0;
}

bool IsCompressed(const BmpLayout& layout)
{
    return layout.header.biCompression == BI_RLE8 || layout.header.biCompression == BI_RLE4;
}

std::optional<PackedDib> ReadRows(CArchive& ar, BmpLayout& layout)
{
    BITMAPINFOHEADER& h = layout.header;
    const bool compressed = IsCompressed(layout);
    std::size_t rowBytes = layout.geometry.imageBytes;
    if (compressed) {
        // Run-length data is as long as the header says (the decoded size
        // when it says 0), but never longer than what the file still holds.
        const std::uint64_t wanted = h.biSizeImage != 0 ? h.biSizeImage : layout.geometry.imageBytes;
        rowBytes = static_cast<std::size_t>(std::min({wanted, BytesLeft(ar), std::uint64_t{kMaxPictureBytes}}));
    } else if (BytesLeft(ar) < rowBytes) {
        return std::nullopt;
    }
    const std::size_t maskBytes = MaskBytesOf(layout);
    const std::size_t pixelStart = kInfoHeaderBytes + maskBytes + layout.colorTable.size();
    PackedDib dib = PackedDib::Uninitialised(pixelStart + rowBytes);
    const std::size_t got = ar.Read(dib.Data() + pixelStart, rowBytes);
    if (got < rowBytes) {
        // A compressed picture cut short is accepted with what arrived (its
        // decoder stops at the end of the data); uncompressed rows are not.
        if (!compressed) {
            return std::nullopt;
        }
        std::memset(dib.Data() + pixelStart + got, 0, rowBytes - got);
        rowBytes = got;
    }
    h.biSizeImage = static_cast<std::uint32_t>(rowBytes);
    StoreHeaderParts(dib, layout, maskBytes);
    return dib;
}

// Everything before the pixel rows: the file header, the information
// header, the masks and the colour table, up to where the rows begin.
bool ReadUpToRows(CArchive& ar, BmpLayout& layout, BmpPlacement placement)
{
    std::array<std::uint8_t, kFileHeaderBytes> fileHeader{};
    if (!ReadFully(ar, fileHeader.data(), fileHeader.size())) {
        return false;
    }
    const BITMAPFILEHEADER fh = ParseFileHeader(fileHeader.data());
    if (fh.bfType != kBmpFileType) {
        return false;
    }
    const bool offsetKnown = placement == BmpPlacement::bitmapFile;
    const std::uint64_t rowsAt = offsetKnown ? fh.bfOffBits : 0;
    return ReadInfoHeader(ar, layout) && ReadColorTable(ar, layout, rowsAt) &&
           (!offsetKnown || SkipToRows(ar, fh, layout));
}

// Uncompressed rows, turned into device rows as they are read.
std::optional<DibPicture> StreamRows(CArchive& ar, BmpLayout& layout)
{
    const DibGeometry& g = layout.geometry;
    if (BytesLeft(ar) < g.imageBytes) {
        return std::nullopt;
    }
    const std::size_t maskBytes = MaskBytesOf(layout);
    layout.header.biSizeImage = static_cast<std::uint32_t>(g.imageBytes);
    DibPicture picture{PackedDib(kInfoHeaderBytes + maskBytes + layout.colorTable.size()), nullptr};
    StoreHeaderParts(picture.dib, layout, maskBytes);
    const std::optional<DibRowConverter> convert = UncompressedRowConverter(picture.dib);
    if (!convert) {
        return std::nullopt;
    }
    auto bitmap = std::make_unique<tansy::CBitmap>(g.width, g.height, tansy::CBitmap::NoFill{});
    if (!StreamDibRows(ar, g, *convert, *bitmap)) {
        return std::nullopt;
    }
    picture.bitmap = std::move(bitmap);
    return picture;
}

}  // namespace

std::optional<PackedDib> ReadBmpImage(CArchive& ar, BmpPlacement placement)
{
    BmpLayout layout;
    if (!ReadUpToRows(ar, layout, placement)) {
        return std::nullopt;
    }
    return ReadRows(ar, layout);
}

std::optional<DibPicture> ReadBmpPicture(CArchive& ar, BmpPlacement placement)
{
    BmpLayout layout;
    if (!ReadUpToRows(ar, layout, placement)) {
        return std::nullopt;
    }
    if (!IsCompressed(layout)) {
        return StreamRows(ar, layout);
    }
    std::optional<PackedDib> dib = ReadRows(ar, layout);
    if (!dib) {
        return std::nullopt;
    }
    std::unique_ptr<tansy::CBitmap> bitmap = ConvertDibPixels(*dib);
    if (!bitmap) {
        return std::nullopt;
    }
    return DibPicture{std::move(*dib), std::move(bitmap)};
}

bool WriteBmpImage(CArchive& ar, const PackedDib& dib)
{
    if (dib.Size() < kInfoHeaderBytes) {
        return false;
    }
    const BITMAPINFOHEADER h = dib.Header();
    const std::uint64_t pixelStart = DibPixelBits(dib.Bytes());
    const std::uint64_t length = pixelStart + h.biSizeImage;
    if (h.biSize != kInfoHeaderBytes || length > dib.Size()) {
        return false;
    }
    // bfOffBits counts from the start of the underlying file, so that it is
    // right for a whole bitmap file and for the picture inside a drawing.
    const std::uint64_t position = ar.GetFile()->GetPosition();
    BITMAPFILEHEADER fh;
    fh.bfSize = static_cast<std::uint32_t>(kFileHeaderBytes + dib.Size());
    fh.bfOffBits = static_cast<std::uint32_t>(pixelStart + position + kFileHeaderBytes);
    std::array<std::uint8_t, kFileHeaderBytes> fileHeader{};
    StoreFileHeader(fileHeader.data(), fh);
    ar.Write(fileHeader.data(), fileHeader.size());
    ar.Write(dib.Data(), static_cast<std::size_t>(length));
    return true;
}
