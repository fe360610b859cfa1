#pragma once
// The standard wait cursor for as long as the object lives; the cursor that
// was showing comes back when it goes.

namespace tansy {

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_shown = false;
};

}  // namespace tansy
