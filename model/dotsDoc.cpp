/*
 * Holds a drawing's dots, picture and label font, and carries out edits, undo, mode switches and
 * file opening on them. The dots of every chain lie one after another in a single vector; a dot
 * numbered 1 starts a chain, and a link is the index of another dot or -1. Adding or removing a
 * dot first saves a copy of them all for Undo. A file is read into a second document whose
 * contents are then moved here, together with any picture rows still to be read, which must be
 * waited for before the pixels are used.
 */
#include "model/dotsDoc.h"

#include "applogic/AppSettings.h"
#include "model/EarlyDrawingRead.h"
#include "picture/DeferredRows.h"
#include "platform/core/MulDiv.h"

#include <cstring>
#include <limits>
#include <utility>

using tansy::MulDiv;
using tansy::POINT;

namespace {

LabelFont DefaultLabelFont()
{
    LabelFont font{};
    // The block starts zeroed and the copy stops one byte short of the field, so the name keeps
    // its terminator.
    std::strncpy(font.faceName, "Arial", sizeof font.faceName - 1);
    font.height = 16;
    font.weight = 400;
    return font;
}

}  // namespace

CdotsDoc::CdotsDoc() : m_labelFont(DefaultLabelFont())
{
}

// The dots and pictures are released by their owners (unique pointers); the
// framework also calls DeleteContents before it destroys the document. Rows
// still being read go first, before the picture they are read into.
CdotsDoc::~CdotsDoc()
{
    m_pictureRows.reset();
}

// Gives null for an index outside the dots, so callers may ask for -1 or for one past the last
// dot, as the play rules do. The document keeps ownership of the dot.
CDot* CdotsDoc::GetDot(int index) const
{
    if (index < 0 || index >= GetDotCount()) {
        return nullptr;
    }
    return m_dots[static_cast<std::size_t>(index)].get();
}

CDot* CdotsDoc::AddDot(POINT p, int zoom)
{
    if (GetDotCount() >= kMaxDots) {
        return nullptr;
    }
    // Saved only after the limit test, so a refused dot leaves the earlier undo copy alone.
    SaveUndo(-1, false);
    const CDot* last = m_dots.empty() ? nullptr : m_dots.back().get();
    const std::uint16_t number = last ? static_cast<std::uint16_t>(last->m_number + 1) : 1;
    const tansy::COLORREF color = last ? last->m_color : m_firstDotColor;
    m_dots.push_back(std::make_unique<CDot>());
    SetModifiedFlag();
    CDot* dot = m_dots.back().get();
    // Turns view pixels into picture pixels: at zoom 200 a click at x = 90 is stored as 45.
    dot->Init(number, m_newDotRadius, color, POINT{MulDiv(p.x, 100, zoom), MulDiv(p.y, 100, zoom)});
    return dot;
}

int CdotsDoc::RemoveDotAt(POINT p, int zoom)
{
    const int i = FindDotAt(p, zoom);
    if (i == -1) {
        return -1;
    }
    SaveUndo(-1, false);
    const std::uint16_t removedNumber = m_dots[static_cast<std::size_t>(i)]->m_number;
    m_dots.erase(m_dots.begin() + i);
    SetModifiedFlag();
    // The rest of the chain moves up by one; the next chain starts at a dot
    // numbered 1 or lower than the removed one, and keeps its numbers.
    for (std::size_t j = static_cast<std::size_t>(i); j < m_dots.size(); ++j) {
        CDot& dot = *m_dots[j];
        // Taking the first 2 out of 1 2 3 4 1 2 gives 1 2 3 1 2. The test for 1 is needed when a
        // chain's first dot is removed: the next chain's 1 is not lower than the removed 1 and
        // would be counted down to 0.
        if (dot.m_number < removedNumber || dot.m_number == 1) {
            break;
        }
        --dot.m_number;
    }
    return i;
}

int CdotsDoc::FindDotAt(POINT p, int zoom, int* labelHit) const
{
    // The limit is the square of the threshold, in 64 bits because 65535 squared overflows an int.
    // A threshold of 10 accepts results up to 99, and the start value of best caps them at 31999
    // however large the threshold is. On a tie the lower index wins; on a miss labelHit is left
    // untouched.
    const std::int64_t t = AppSettings().m_thresh;
    const std::int64_t limit = t * t;
    int best = 32000;
    int result = -1;
    for (int i = 0; i < GetDotCount(); ++i) {
        int flag = 0;
        const int d = m_dots[static_cast<std::size_t>(i)]->HitDistance(p, zoom, flag);
        if (d < best && d < limit) {
            best = d;
            result = i;
            if (labelHit) {
                *labelHit = flag;
            }
        }
    }
    return result;
}

// A missing link is accepted only where the next dot starts a chain, and a link to anything but
// the next dot fails. A drawing with fewer than two dots counts as complete.
bool CdotsDoc::IsComplete() const
{
    for (int i = 0; i + 1 < GetDotCount(); ++i) {
        const CDot& dot = *m_dots[static_cast<std::size_t>(i)];
        if (dot.m_link == i + 1) {
            continue;
        }
        if (dot.m_link >= 0) {
            return false;
        }
        if (m_dots[static_cast<std::size_t>(i) + 1]->m_number != 1) {
            return false;
        }
    }
    return true;
}

void CdotsDoc::ClearByMode()
{
    switch (m_mode) {
    case kModeDotLayout:
        m_dots.clear();
        break;
    case kModeConnectingLines:
        for (auto& dot : m_dots) {
            dot->m_curved = 0;
        }
        break;
    default:
        ClearLinks();
        break;
    }
    // Drops the undo copies without making new ones, so the clearing cannot be undone; the tag is
    // ignored in this case.
    SaveUndo(-1, true);
    UpdateAllViews(kHintDotsChanged);
}

// There is one level of undo: each call replaces the copies of the last. They are separate
// objects, so later changes to the live dots do not reach them.
void CdotsDoc::SaveUndo(int tag, bool discardOnly)
{
    m_undoDots.clear();
    if (discardOnly) {
        return;
    }
    m_undoTag = tag;
    m_undoDots.reserve(m_dots.size());
    for (const auto& dot : m_dots) {
        auto copy = std::make_unique<CDot>();
        copy->CopyFrom(*dot);
        m_undoDots.push_back(std::move(copy));
    }
}

// Returns the tag stored with the copies, which are used up here. With no copies the drawing ends
// up without dots, so callers should ask CanUndo first.
int CdotsDoc::Undo()
{
    m_dots.clear();
    for (const auto& saved : m_undoDots) {
        auto copy = std::make_unique<CDot>();
        copy->CopyFrom(*saved);
        m_dots.push_back(std::move(copy));
    }
    m_undoDots.clear();
    return m_undoTag;
}

void CdotsDoc::SetNewPicture(std::unique_ptr<tansy::CBitmap> picture)
{
    m_dots.clear();
    SetModifiedFlag();
    m_pZoomedPicture.reset();
    DropPictureRows();
    m_pPicture = std::move(picture);
    if (m_pPicture) {
        UpdateAllViews(kHintNewPicture);
    }
    SetTitle("untitled");
}

tansy::CFont CdotsDoc::CreateLabelFont(int zoom) const
{
    tansy::CFont font;
    // A font height of 16 becomes 24 at zoom 150.
    font.m_logFont.lfHeight = MulDiv(m_labelFont.height, zoom, 100);
    font.m_logFont.lfWeight = m_labelFont.weight;
    font.m_logFont.lfCharSet = 0;
    font.m_logFont.lfFaceName = m_labelFont.FaceName();
    return font;
}

void CdotsDoc::ClearLinks()
{
    for (auto& dot : m_dots) {
        dot->m_link = -1;
    }
}

void CdotsDoc::OnCreateModeDotLayout()
{
    // Choosing the mode that is already on goes back to playing. Either way the links are cleared,
    // so play starts with nothing joined.
    m_mode = m_mode == kModeDotLayout ? kModePlaying : kModeDotLayout;
    ClearLinks();
    UpdateAllViews(kHintModeChanged);
}

void CdotsDoc::OnCreateModeConnectingLines()
{
    m_mode = m_mode == kModeConnectingLines ? kModePlaying : kModeConnectingLines;
    ClearLinks();
    UpdateAllViews(kHintModeChanged);
}

const tansy::CommandEntry<CdotsDoc> CdotsDoc::kMessageMap[] = {
    {ID_CREATEMODE_DOTLAYOUT, &CdotsDoc::OnCreateModeDotLayout, &CdotsDoc::OnUpdateCreateModeDotLayout},
    {ID_CREATEMODE_CONNECTINGLINES, &CdotsDoc::OnCreateModeConnectingLines,
     &CdotsDoc::OnUpdateCreateModeConnectingLines},
    {tansy::ID_EDIT_UNDO, nullptr, &CdotsDoc::OnUpdateEditUndo},
    {tansy::ID_EDIT_PASTE, nullptr, &CdotsDoc::OnUpdateEditPaste},
};

// The base class sees a message only when the table above did not take it.
bool CdotsDoc::OnCmdMsg(tansy::CCommandMsg& msg)
{
    return tansy::DispatchCommand(*this, kMessageMap, msg) || CDocument::OnCmdMsg(msg);
}

void CdotsDoc::OnUpdateCreateModeDotLayout(tansy::CCmdUI& ui)
{
    ui.SetCheck(m_mode == kModeDotLayout ? 1 : 0);
    ui.Enable(true);
}

void CdotsDoc::OnUpdateCreateModeConnectingLines(tansy::CCmdUI& ui)
{
    ui.SetCheck(m_mode == kModeConnectingLines ? 1 : 0);
    ui.Enable(GetDotCount() > 0);
}

void CdotsDoc::OnUpdateEditUndo(tansy::CCmdUI& ui)
{
    ui.Enable(CanUndo());
}

void CdotsDoc::OnUpdateEditPaste(tansy::CCmdUI& ui)
{
    // The order matters: the callback may be unset, so it is tested before it is called, and it is
    // asked only in dot layout.
    ui.Enable(m_mode == kModeDotLayout && m_clipboardOffersPicture && m_clipboardOffersPicture());
}

bool CdotsDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    SetPathName({});
    m_dots.clear();
    m_firstDotColor = 0;
    m_backColor = 0xFFFFFF;
    m_lineWidth = 2;
    m_newDotRadius = 2;
    return true;
}

// The file is read into a scratch drawing first: a file the readers refuse
// leaves the drawing on the screen, with its dots, as it was.
bool CdotsDoc::OnOpenDocument(const std::string& path)
{
    std::unique_ptr<CdotsDoc> scratch = TakeEarlyRead(path);
    if (!scratch) {
        scratch = std::make_unique<CdotsDoc>();
        // A plain picture file brings no font or prize sound, so the scratch starts with this
        // document's and hands them back unchanged.
        scratch->m_labelFont = m_labelFont;
        scratch->m_prizeSound = m_prizeSound;
        scratch->m_mode = m_mode;
        // The qualified call runs the base class's reader; a plain call would enter this override
        // again and create scratch documents without end.
        if (!scratch->CDocument::OnOpenDocument(path)) {
            SetLastError(scratch->GetLastError());
            return false;
        }
    }
    TakeContents(*scratch);
    m_pictureFile = path;
    // Has to follow TakeContents, whose DeleteContents sets the flag.
    SetModifiedFlag(false);
    if (m_pPicture) {
        for (tansy::CDocumentView* view : Views()) {
            view->ResetScrolling(m_pPicture->Width(), m_pPicture->Height());
            view->OnInitialUpdate();
        }
    }
    UpdateAllViews(kHintNewPicture);
    return true;
}

// True means only that taking the early read will not block; the read itself may have failed.
bool CdotsDoc::OpensAtOnce(const std::string& path) const
{
    return m_earlyRead != nullptr && m_earlyRead->IsOverFor(path);
}

std::unique_ptr<CdotsDoc> CdotsDoc::TakeEarlyRead(const std::string& path)
{
    // The early read gets one chance: the pointer is cleared even when the result is not used, so
    // later opens read the file themselves. It was read as a drawing, so a path to be opened in
    // another form cannot use it.
    CEarlyDrawingRead* early = std::exchange(m_earlyRead, nullptr);
    if (early == nullptr || DrawingFormFor(AppSettings().m_openKind, path) != DrawingForm::drawing) {
        return nullptr;
    }
    std::unique_ptr<CdotsDoc> read = early->Take(path);
    if (read) {
        // A drawing file says nothing of the mode: the document keeps its own.
        read->m_mode = m_mode;
    }
    return read;
}

void CdotsDoc::TakeContents(CdotsDoc& source)
{
    // Clearing first finishes this document's own pending rows before its picture is replaced. The
    // new rows then move along with their picture, whose bitmap stays at the same address.
    DeleteContents();
    m_dots = std::move(source.m_dots);
    m_pPicture = std::move(source.m_pPicture);
    m_pictureRows = std::move(source.m_pictureRows);
    m_pictureLost = source.m_pictureLost;
    m_pictureLossToTell = source.m_pictureLossToTell;
    m_labelFont = source.m_labelFont;
    m_prizeSound = std::move(source.m_prizeSound);
    m_mode = source.m_mode;
}

void CdotsDoc::DeleteContents()
{
    m_dots.clear();
    m_undoDots.clear();
    m_pZoomedPicture.reset();
    DropPictureRows();
    m_pPicture.reset();
    SetModifiedFlag();
}

// Rows still being read are waited for, and go with what was lost of them,
// before the picture they belong to goes.
void CdotsDoc::DropPictureRows()
{
    m_pictureRows.reset();
    m_pictureLost = false;
    m_pictureLossToTell = false;
}

void CdotsDoc::HoldPictureRows(std::unique_ptr<CDeferredRows> rows)
{
    m_pictureRows = std::move(rows);
}

void CdotsDoc::BeginPictureRows()
{
    if (m_pictureRows) {
        m_pictureRows->Start();
    }
}

bool CdotsDoc::PictureRowsPending() const
{
    return m_pictureRows && !m_pictureRows->IsOver();
}

// The first call waits and records the outcome; later ones answer from m_pictureLost at once. That
// flag stays set until the picture is dropped, so saving the picture keeps failing after the user
// has been told.
bool CdotsDoc::AwaitPicture()
{
    if (m_pictureRows) {
        m_pictureLost = !m_pictureRows->Wait();
        m_pictureLossToTell = m_pictureLost;
        m_pictureRows.reset();
    }
    return !m_pictureLost;
}

std::string CdotsDoc::TakePictureLossMessage()
{
    // The exchange clears the flag, so a loss is reported once and later calls return an empty
    // string.
    if (!std::exchange(m_pictureLossToTell, false)) {
        return {};
    }
    // As for any read that fails: the rows are the file's, which could not
    // give them.
    return tansy::FileErrorMessage(tansy::CFileException(tansy::CFileException::generic, m_pictureFile), false);
}
