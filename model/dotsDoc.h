#pragma once
// The one document of the game: a drawing with its background picture, the
// ordered dots (chains start at dots numbered 1), the label font, the prize
// sound, the create mode and a one-level undo snapshot.

#include "model/Dot.h"
#include "platform/core/Bitmap.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Document.h"
#include "platform/core/GdiObjects.h"
#include "resources/ResourceIds.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The label font as it is stored in a drawing file: a 108-byte block copied
// and stored whole. Bytes after the face name's terminator carry no meaning.
// The block is kept exactly as read, so that opening and saving a drawing
// changes none of its bytes; a face name that fills all 100 bytes has no
// terminator there, so the name is taken through FaceName.
struct LabelFont {
    char faceName[100];
    std::int32_t height;
    std::int32_t weight;

    // The face name up to its terminator or the end of its field.
    std::string FaceName() const { return std::string(faceName, strnlen(faceName, sizeof faceName)); }
};
static_assert(sizeof(LabelFont) == 108, "the label font is stored as a 108-byte block");

// Document modes.
inline constexpr int kModePlaying = 0;
inline constexpr int kModeDotLayout = 1;
inline constexpr int kModeConnectingLines = 2;

// Hints of UpdateAllViews.
inline constexpr long kHintDotsChanged = 0;
inline constexpr long kHintModeChanged = 1;
inline constexpr long kHintNewPicture = 2;

// The most dots a drawing file can hold (its count field has 16 bits).
inline constexpr int kMaxDots = 65535;

// What a file holds, decided before it is read or written.
enum class DrawingForm { drawing, bitmapFile, gifFile };
DrawingForm DrawingFormFor(int openKind, const std::string& path);
// Whether the file name ends in ".PWK", in any case.
bool HasDrawingExtension(const std::string& path);

class CDeferredRows;
class CEarlyDrawingRead;

class CdotsDoc : public tansy::CDocument {
public:
    CdotsDoc();
    ~CdotsDoc() override;
    CdotsDoc(const CdotsDoc&) = delete;
    CdotsDoc& operator=(const CdotsDoc&) = delete;

    CDot* GetDot(int index) const;
    int GetDotCount() const { return static_cast<int>(m_dots.size()); }
    // The new dot, or null when the drawing already holds the most dots a file can store.
    CDot* AddDot(tansy::POINT p, int zoom);
    int RemoveDotAt(tansy::POINT p, int zoom);
    int FindDotAt(tansy::POINT p, int zoom, int* labelHit = nullptr) const;
    bool IsComplete() const;
    void ClearByMode();
    void SaveUndo(int tag, bool discardOnly);
    int Undo();
    bool CanUndo() const { return !m_undoDots.empty(); }
    void SetNewPicture(std::unique_ptr<tansy::CBitmap> picture);
    tansy::CFont CreateLabelFont(int zoom) const;

    void OnCreateModeDotLayout();
    void OnCreateModeConnectingLines();
    void OnUpdateCreateModeDotLayout(tansy::CCmdUI& ui);
    void OnUpdateCreateModeConnectingLines(tansy::CCmdUI& ui);
    void OnUpdateEditUndo(tansy::CCmdUI& ui);
    void OnUpdateEditPaste(tansy::CCmdUI& ui);

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    // True while the drawing read early is over and is this file's.
    bool OpensAtOnce(const std::string& path) const override;
    void DeleteContents() override;
    void Serialize(tansy::CArchive& ar) override;
    // A drawing with dots or a prize sound is not whole in a bare picture.
    bool SavesWholeTo(const std::string& path) const override;
    // Reads files in this form rather than the one the settings' open kind
    // gives (a read away from the settings, on another thread).
    void ReadFilesAs(DrawingForm form) { m_readForm = form; }
    // The next open of a file as a drawing takes what this read of it holds
    // when it is still the file read (not owned; it outlives the document).
    void UseEarlyRead(CEarlyDrawingRead* read) { m_earlyRead = read; }

    // The picture's rows may still be on their way (only a drawing read
    // early leaves them for later). Whoever uses the picture's pixels
    // waits for them first; its size is known at once.
    void HoldPictureRows(std::unique_ptr<CDeferredRows> rows);
    // Begins reading the rows still on their way, if any, without waiting.
    void BeginPictureRows();
    // Whether rows are still on their way.
    bool PictureRowsPending() const;
    // Waits until the picture's rows are there; false when they could not
    // all be read (the file was cut or changed meanwhile), the picture then
    // being white.
    bool AwaitPicture();
    // What to tell the user, once, of rows found lost by AwaitPicture;
    // empty when there is nothing (more) to tell.
    std::string TakePictureLossMessage();
    bool HasPictureLossToTell() const { return m_pictureLossToTell; }

    // Whether the clipboard offers a bitmap or a metafile picture; the
    // window layer sets it (the model cannot see the clipboard).
    std::function<bool()> m_clipboardOffersPicture;

    std::vector<std::unique_ptr<CDot>> m_dots;
    std::unique_ptr<tansy::CBitmap> m_pZoomedPicture;
    std::unique_ptr<tansy::CBitmap> m_pPicture;
    std::string m_prizeSound;
    std::uint16_t m_lineWidth = 2;
    std::uint16_t m_newDotRadius = 2;
    tansy::COLORREF m_firstDotColor = 0;
    tansy::COLORREF m_backColor = 0xFFFFFF;
    int m_mode = kModePlaying;
    std::vector<std::unique_ptr<CDot>> m_undoDots;
    int m_undoTag = -1;
    LabelFont m_labelFont;

protected:
    bool OnCmdMsg(tansy::CCommandMsg& msg) override;

private:
    static const tansy::CommandEntry<CdotsDoc> kMessageMap[];
    void ClearLinks();
    // Takes what a file read into source, as if it had been read here.
    void TakeContents(CdotsDoc& source);
    void SerializeDrawing(tansy::CArchive& ar);
    void WriteWholePicture(tansy::CArchive& ar);
    void DropPictureRows();
    // What the early read holds of path when it can stand for reading the
    // file now; null otherwise. The early read is consulted once.
    std::unique_ptr<CdotsDoc> TakeEarlyRead(const std::string& path);

    std::optional<DrawingForm> m_readForm;
    CEarlyDrawingRead* m_earlyRead = nullptr;
    // Goes before the picture whose rows it fills: its end waits for a read
    // under way.
    std::unique_ptr<CDeferredRows> m_pictureRows;
    // The rows could not all be read: the picture is not the file's, and is
    // never written over it.
    bool m_pictureLost = false;
    bool m_pictureLossToTell = false;
    // The file the rows come from, for the message.
    std::string m_pictureFile;
};

