#pragma once
// The choose-font dialog. It starts from a LOGFONT when asked to and gives
// the choice back as one: the face, a character height in pixels (negative,
// as the platform's dialog returns it, at 96 pixels per inch), the weight,
// the italic flag and, only when the effects part is shown, underline and
// strike-out. Tests answer the dialog through SetFontDialogHandler.

#include "platform/core/GdiObjects.h"

#include <functional>

namespace tansy {

class CWnd;

// Flags of the dialog, by the platform's values.
inline constexpr unsigned CF_SCREENFONTS = 0x00000001;
inline constexpr unsigned CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr unsigned CF_EFFECTS = 0x00000100;

class CFontDialog {
public:
    explicit CFontDialog(const LOGFONT* initial = nullptr, unsigned flags = CF_EFFECTS | CF_SCREENFONTS,
                         CWnd* parent = nullptr);

    // IDOK with the choice in m_lf, or IDCANCEL with m_lf unchanged.
    int DoModal();

    LOGFONT m_lf;
    unsigned m_flags;

private:
    CWnd* m_parent;
};

// A handler sees the dialog's LOGFONT and flags, may change the LOGFONT, and
// returns whether OK was pressed. An empty handler restores the real dialog.
using FontDialogHandler = std::function<bool(LOGFONT& font, unsigned flags)>;
FontDialogHandler SetFontDialogHandler(FontDialogHandler handler);

// The pixel heights the dialog works in: points at 96 pixels per inch.
int FontPointsToHeight(double points);

}  // namespace tansy
