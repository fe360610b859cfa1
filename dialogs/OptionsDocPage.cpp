// The Document page: the open drawing's line width, prize sound and label font.
#include "dialogs/OptionsPages.h"
#include "dialogs/OptionsTemplates.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/FontDialog.h"

#include <algorithm>
#include <cstring>

using namespace tansy;

namespace {

LOGFONT LogFontOf(const LabelFont& font)
{
    LOGFONT lf;
    lf.lfHeight = font.height;
    lf.lfWeight = font.weight;
    // The stored face name may fill its 100 bytes without a terminator.
    lf.lfFaceName.assign(font.faceName, strnlen(font.faceName, sizeof font.faceName));
    return lf;
}

// Takes face, height and weight only: italic, the character set and the
// rest of the choice have no place in a drawing's label font.
void TakeFontChoice(LabelFont& font, const LOGFONT& lf)
{
    font.height = lf.lfHeight;
    font.weight = lf.lfWeight;
    std::memset(font.faceName, 0, sizeof font.faceName);
    std::memcpy(font.faceName, lf.lfFaceName.data(), std::min(lf.lfFaceName.size(), sizeof font.faceName - 1));
}

}  // namespace

CDocOpt::CDocOpt() : COptionsPage(DocOptTemplate())
{
    NotifyPageChanged(EN_CHANGE, {IDC_LINEWIDTH});
    OnNotify(IDC_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
    OnNotify(IDC_FONT, BN_CLICKED, [this] { OnFont(); });
}

void CDocOpt::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_LINEWIDTH, m_lineWidth);
    DDV_MinMaxInt(dx, m_lineWidth, kMinLineWidth, kMaxLineWidth);
    DDX_Text(dx, IDC_PRIZESOUND, m_prizeSound);
    DDV_MaxChars(dx, m_prizeSound, kMaxPrizeChars);
}

void CDocOpt::OnBrowse()
{
    FileDialogRequest request;
    request.open = true;
    request.title = "Browse";
    request.filters = {{"Wav Files (*.Wav)", "*.Wav"}, {"All Files (*.*)", "*.*"}};
    const FileDialogResult result = ShowFileDialog(GetSafeHwnd(), request);
    if (!result.confirmed) {
        return;
    }
    m_prizeSound = result.path;
    UpdateData(false);
}

void CDocOpt::OnFont()
{
    const LOGFONT initial = LogFontOf(m_labelFont);
    CFontDialog dialog(&initial, (CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS) & ~CF_EFFECTS, this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    TakeFontChoice(m_labelFont, dialog.m_lf);
    SetModified(true);
}
