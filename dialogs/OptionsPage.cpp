// The change handler that the three pages of the Options sheet share.
#include "dialogs/OptionsPages.h"

void COptionsPage::NotifyPageChanged(unsigned code, std::initializer_list<int> ids)
{
    for (const int id : ids) {
        OnNotify(id, code, [this] { OnPageChanged(); });
    }
}

void COptionsPage::OnPageChanged()
{
    UpdateData(true);
    SetModified(true);
}
