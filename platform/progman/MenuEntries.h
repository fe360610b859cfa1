#pragma once
// Program groups as freedesktop menus: a group is a menu folder (a menu
// file that merges into the applications menu, and a directory entry that
// names it), and an item is a desktop entry that the folder includes. DOS
// paths of the items are translated to host paths; "NOTEPAD file" becomes
// an entry that opens the file with the desktop's viewer.

#include <string>
#include <vector>

// One Exec argument quoted as desktop entries require: in double quotes,
// with '"', '`', '$' and '\' escaped by a backslash.
std::string QuoteExecArgument(const std::string& argument);
// A text as the value of a desktop entry key: backslashes, line breaks and
// tabs escaped, so that a value can never start another key.
std::string EscapeEntryValue(const std::string& value);

class CMenuWriter {
public:
    // Makes (or takes up again) the group; later items go into it.
    bool CreateGroup(const std::string& name);
    // An item of the current group: a command line (a DOS program path and
    // its arguments, or NOTEPAD and a file) and the item's name. False when
    // no group was made or the program cannot be found on the host.
    bool AddItem(const std::string& commandLine, const std::string& name);

    // Where the files go: the XDG data and config directories.
    static std::string ApplicationsDirectory();
    static std::string DirectoriesDirectory();
    static std::string MergedMenusDirectory();

    // The file name stem of the current group ("tansy-tansy-software").
    const std::string& GroupId() const { return m_groupId; }

private:
    bool WriteMenu() const;

    std::string m_groupName;
    std::string m_groupId;
    std::vector<std::string> m_itemFiles;
};
