// The Sound page: the connected-dot sound and the spoken hint with its delay.
#include "dialogs/OptionsPages.h"
#include "dialogs/OptionsTemplates.h"
#include "platform/framework/DataExchange.h"

using namespace tansy;

CSoundOpt::CSoundOpt() : CPropertyPage(SoundOptTemplate())
{
    OnNotify(IDC_FINDDELAY, EN_CHANGE, [this] { OnPageChanged(); });
    OnNotify(IDC_SOUNDDOT, BN_CLICKED, [this] { OnPageChanged(); });
    OnNotify(IDC_SOUNDFIND, BN_CLICKED, [this] { OnPageChanged(); });
}

void CSoundOpt::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_FINDDELAY, m_findDelay);
    DDX_Check(dx, IDC_SOUNDDOT, m_soundDot);
    DDX_Check(dx, IDC_SOUNDFIND, m_soundFind);
}

void CSoundOpt::OnPageChanged()
{
    UpdateData(true);
    SetModified(true);
}
