// The Sound page: the connected-dot sound and the spoken hint with its delay.
#include "dialogs/OptionsPages.h"
#include "dialogs/OptionsTemplates.h"
#include "platform/framework/DataExchange.h"

using namespace tansy;

CSoundOpt::CSoundOpt() : COptionsPage(SoundOptTemplate())
{
    NotifyPageChanged(EN_CHANGE, {IDC_FINDDELAY});
    NotifyPageChanged(BN_CLICKED, {IDC_SOUNDDOT, IDC_SOUNDFIND});
}

void CSoundOpt::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_FINDDELAY, m_findDelay);
    DDX_Check(dx, IDC_SOUNDDOT, m_soundDot);
    DDX_Check(dx, IDC_SOUNDFIND, m_soundFind);
}
