/*
 * Keeps one table from class names to window classes, through which registering, removing and
 * finding a class all go, and answers system colour queries from a fixed palette. The table is
 * built on first use with the push button class already in it, so no set-up call is needed. A
 * lookup returns a pointer into the table: it survives changes to other entries, but dangles once
 * its own class is removed.
 */
#include "platform/ui/WndClass.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tansy {
namespace {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        // Neither "Edit" nor "EDIT" sorts before the other, so the map treats them as one key. The
        // casts matter because toupper is undefined for negative char values.
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
        });
    }
};

using ClassTable = std::map<std::string, WNDCLASS, CaseInsensitiveLess>;

LRESULT ButtonProc(HWND, unsigned, WPARAM, LPARAM);

ClassTable& Classes()
{
    static ClassTable table = [] {
        ClassTable t;
        WNDCLASS button;
        button.lpfnWndProc = &ButtonProc;
        button.lpszClassName = "BUTTON";
        t.emplace(button.lpszClassName, button);
        return t;
    }();
    return table;
}

// A push button draws and clicks itself (it is a real control); its
// procedure only stands in the class table.
LRESULT ButtonProc(HWND, unsigned, WPARAM, LPARAM)
{
    return 0;
}

}  // namespace

bool RegisterClass(const WNDCLASS& windowClass)
{
    if (windowClass.lpszClassName.empty() || windowClass.lpfnWndProc == nullptr) {
        return false;
    }
    // An existing entry is left untouched and the result is false, so a class must be unregistered
    // before its name can be given a new procedure.
    return Classes().emplace(windowClass.lpszClassName, windowClass).second;
}

bool UnregisterClass(const std::string& className)
{
    if (className == "BUTTON") {
        return false;
    }
    return Classes().erase(className) > 0;
}

const WNDCLASS* FindWindowClass(const std::string& className)
{
    const auto it = Classes().find(className);
    return it == Classes().end() ? nullptr : &it->second;
}

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_BTNFACE:
        return RGB(192, 192, 192);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT:
        return RGB(0, 0, 128);
    case COLOR_BTNHIGHLIGHT:
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    // An index without a case above comes out black.
    default:
        return RGB(0, 0, 0);
    }
}

CBrush GetSysColorBrush(int index)
{
    return CBrush::Solid(GetSysColor(index));
}

}  // namespace tansy
