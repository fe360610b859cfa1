#pragma once
// Commands and their update state. A command target handles command ids
// (the numbers of the resource script) and answers, before a menu item,
// toolbar button or key acts, whether the command is enabled and checked.
// The framework routes a command through its targets in a fixed order and
// never executes a command whose update handler disabled it.
//
// Each target class declares one table, its message map, of rows
// (command, handler, update handler); OnCommand, HasCommand and
// OnUpdateCommand all read it, and a class's table is asked before its base
// class's. A target with commands declares
//     bool OnCmdMsg(tansy::CCommandMsg& msg) override;
//     static const tansy::CommandEntry<CMyTarget> kMessageMap[];
// and defines them in its source file:
//     const CommandEntry<CMyTarget> CMyTarget::kMessageMap[] = {
//         {ID_EDIT_CLEAR, &CMyTarget::OnEditClear, &CMyTarget::OnUpdateEditClear},
//         {ID_EDIT_UNDO, &CMyTarget::OnEditUndo},       // no update handler here
//         {ID_EDIT_PASTE, nullptr, &CMyTarget::OnUpdateEditPaste},  // update only
//         {CommandRange{ID_FIRST, ID_LAST}, &CMyTarget::OnOneOfMany},  // takes the id
//     };
//     bool CMyTarget::OnCmdMsg(CCommandMsg& msg)
//     {
//         return DispatchCommand(*this, kMessageMap, msg) || CBase::OnCmdMsg(msg);
//     }

#include <cstddef>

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

// One question put to a target's message map.
struct CCommandMsg {
    enum Kind {
        run,     // run the command's handler
        has,     // only tell whether there is a handler
        update,  // run the command's update handler on ui
    };
    Kind kind;
    unsigned id;
    CCmdUI* ui = nullptr;
};

// Ids first..last, both included, handled by one handler that takes the id.
struct CommandRange {
    unsigned first;
    unsigned last;
};

// A row of a message map: the command (or range), its handler and its
// update handler, either of which may be missing.
template <class Target> struct CommandEntry {
    using Handler = void (Target::*)();
    using IdHandler = void (Target::*)(unsigned id);
    using UpdateHandler = void (Target::*)(CCmdUI& ui);

    constexpr CommandEntry(unsigned id, Handler run, UpdateHandler onUpdate = nullptr)
        : m_first(id), m_last(id), m_run(run), m_update(onUpdate)
    {
    }
    constexpr CommandEntry(unsigned id, IdHandler run, UpdateHandler onUpdate = nullptr)
        : m_first(id), m_last(id), m_runId(run), m_update(onUpdate)
    {
    }
    constexpr CommandEntry(unsigned id, std::nullptr_t, UpdateHandler onUpdate)
        : m_first(id), m_last(id), m_update(onUpdate)
    {
    }
    constexpr CommandEntry(CommandRange range, IdHandler run, UpdateHandler onUpdate = nullptr)
        : m_first(range.first), m_last(range.last), m_runId(run), m_update(onUpdate)
    {
    }

    constexpr bool Covers(unsigned id) const { return id >= m_first && id <= m_last; }
    constexpr bool HasHandler() const { return m_run || m_runId; }

    unsigned m_first;
    unsigned m_last;
    Handler m_run = nullptr;
    IdHandler m_runId = nullptr;
    UpdateHandler m_update = nullptr;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Runs the command's handler; true when this target has one.
    bool OnCommand(unsigned id)
    {
        CCommandMsg msg{CCommandMsg::run, id};
        return OnCmdMsg(msg);
    }
    // Whether OnCommand handles id. A command that no target handles and no
    // update handler speaks for is shown disabled, as the framework has
    // always done for menu items without a handler.
    bool HasCommand(unsigned id)
    {
        CCommandMsg msg{CCommandMsg::has, id};
        return OnCmdMsg(msg);
    }
    // Runs the command's update handler; true when this target has one.
    bool OnUpdateCommand(CCmdUI& ui)
    {
        CCommandMsg msg{CCommandMsg::update, ui.m_nID, &ui};
        return OnCmdMsg(msg);
    }

protected:
    // Answers msg from the target's message map, then its base class's.
    virtual bool OnCmdMsg(CCommandMsg& /*msg*/) { return false; }
};

// Answers msg from one class's message map: the first row that covers the
// id and has what msg asks for (a handler, or an update handler) wins.
template <class Target, std::size_t N>
bool DispatchCommand(Target& target, const CommandEntry<Target> (&map)[N], CCommandMsg& msg)
{
    for (const CommandEntry<Target>& entry : map) {
        if (!entry.Covers(msg.id)) {
            continue;
        }
        switch (msg.kind) {
        case CCommandMsg::has:
            if (entry.HasHandler()) {
                return true;
            }
            break;
        case CCommandMsg::run:
            if (entry.m_run) {
                (target.*entry.m_run)();
                return true;
            }
            if (entry.m_runId) {
                (target.*entry.m_runId)(msg.id);
                return true;
            }
            break;
        case CCommandMsg::update:
            if (entry.m_update && msg.ui) {
                (target.*entry.m_update)(*msg.ui);
                return true;
            }
            break;
        }
    }
    return false;
}

}  // namespace tansy
