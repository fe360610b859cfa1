// Reading and writing drawings: the .PWK layout, and plain picture files
// opened as new drawings or written back as bitmap files.

#include "applogic/AppSettings.h"
#include "model/dotsDoc.h"
#include "picture/Picture.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using tansy::CArchive;
using tansy::CArchiveException;

namespace {

constexpr char kTag[] = "PIPWIK";
constexpr std::size_t kTagLength = 6;
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kPrizeFieldSize = 300;

}  // namespace

bool HasDrawingExtension(const std::string& path)
{
    constexpr std::string_view kExtension = ".PWK";
    if (path.size() < kExtension.size()) {
        return false;
    }
    return std::equal(kExtension.begin(), kExtension.end(), path.end() - static_cast<std::ptrdiff_t>(kExtension.size()),
                      [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
}

DrawingForm DrawingFormFor(int openKind, const std::string& path)
{
    switch (openKind) {
    case 1:
        return DrawingForm::drawing;
    case 2:
        return DrawingForm::bitmapFile;
    case 3:
        return DrawingForm::gifFile;
    default:
        break;
    }
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper.find(".BMP") != std::string::npos) {
        return DrawingForm::bitmapFile;
    }
    if (upper.find(".GIF") != std::string::npos) {
        return DrawingForm::gifFile;
    }
    return DrawingForm::drawing;
}

namespace {

// A picture made into a drawing and saved under a drawing's name is written
// as a drawing: written as a bare picture, its dots would be lost.
DrawingForm StoringFormFor(const std::string& path)
{
    return HasDrawingExtension(path) ? DrawingForm::drawing : DrawingFormFor(AppSettings().m_openKind, path);
}

}  // namespace

bool CdotsDoc::SavesWholeTo(const std::string& path) const
{
    return StoringFormFor(path) == DrawingForm::drawing || (m_dots.empty() && m_prizeSound.empty());
}

// A picture whose rows were lost on their way is white: the save fails
// rather than put it in place of the picture the file holds.
void CdotsDoc::WriteWholePicture(CArchive& ar)
{
    if (!AwaitPicture()) {
        throw CArchiveException(CArchiveException::generic);
    }
    WritePicture(ar, m_pPicture.get());
}

void CdotsDoc::Serialize(CArchive& ar)
{
    const DrawingForm form = ar.IsStoring() ? StoringFormFor(ar.GetFilePath())
                             : m_readForm   ? *m_readForm
                                            : DrawingFormFor(AppSettings().m_openKind, ar.GetFilePath());
    if (form == DrawingForm::drawing) {
        SerializeDrawing(ar);
        return;
    }
    if (ar.IsStoring()) {
        WriteWholePicture(ar);
        return;
    }
    // A plain picture becomes a new drawing without dots, ready for laying them out.
    m_pPicture = ReadPicture(ar, form == DrawingForm::gifFile ? kPictureGifFile : kPictureBitmapFile);
    m_mode = kModeDotLayout;
}

void CdotsDoc::SerializeDrawing(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(kTag);
        ar.WriteWord(kVersion);
        ar.Write(&m_labelFont, sizeof m_labelFont);
        // The document never holds more dots than the count field can say.
        const std::size_t count = std::min<std::size_t>(m_dots.size(), kMaxDots);
        ar.WriteWord(static_cast<std::uint16_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            m_dots[i]->Serialize(ar);
        }
        char prize[kPrizeFieldSize] = {};
        std::memcpy(prize, m_prizeSound.data(), std::min(m_prizeSound.size(), kPrizeFieldSize - 1));
        ar.Write(prize, sizeof prize);
        WriteWholePicture(ar);
        return;
    }

    if (ar.ReadString(kTagLength) != kTag) {
        throw CArchiveException(CArchiveException::generic);
    }
    if (ar.ReadWord() > kVersion) {
        throw CArchiveException(CArchiveException::badSchema);
    }
    // Kept as read, terminator or not, so that it is written back unchanged.
    ar.ReadExact(&m_labelFont, sizeof m_labelFont);
    const std::uint16_t count = ar.ReadWord();
    m_dots.clear();
    m_dots.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        m_dots.push_back(std::make_unique<CDot>());
        m_dots.back()->Serialize(ar);
    }
    // A file cut inside the prize field is not refused here: the picture that
    // should follow is missing, and reading it reports the failure. The bytes
    // the file lacks stay zero, so the name ends where the file does.
    char prize[kPrizeFieldSize] = {};
    ar.Read(prize, sizeof prize);
    m_prizeSound.assign(prize, strnlen(prize, sizeof prize));
    m_pPicture = ReadPicture(ar, kPictureInDrawing);
}
