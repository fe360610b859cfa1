#pragma once
// Commands and their update state. A command target handles command ids
// (the numbers of the resource script) and answers, before a menu item,
// toolbar button or key acts, whether the command is enabled and checked.
// The framework routes a command through its targets in a fixed order and
// never executes a command whose update handler disabled it.

namespace tansy {

// What an update handler sets for one command; the framework shows it on the
// menu item or toolbar button, or reads it before a key acts.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true) { m_enabled = on; }
    virtual void SetCheck(int check = 1) { m_checked = check; }

    unsigned m_nID;
    bool m_enabled = true;
    int m_checked = 0;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Returns true when this target handled the command.
    virtual bool OnCommand(unsigned /*id*/) { return false; }
    // Whether OnCommand handles id. A command that no target handles and no
    // update handler speaks for is shown disabled, as the framework has
    // always done for menu items without a handler.
    virtual bool HasCommand(unsigned /*id*/) const { return false; }
    // Returns true when this target has an update handler for the command.
    virtual bool OnUpdateCommand(CCmdUI& /*ui*/) { return false; }
};

}  // namespace tansy
