#pragma once
// What the drawing selector needs of the game: its main window, the open
// kind, and opening the chosen drawing. The program installs the game's
// application as the host; tests install their own.

#include "platform/ui/WinUser.h"

#include <string>

class CSelectorHost {
public:
    virtual ~CSelectorHost() = default;
    // The main frame window, disabled while the selector is open.
    virtual tansy::HWND MainFrame() const = 0;
    virtual void SetOpenKind(int kind) = 0;
    // Opens the drawing as the current document; the open reports its own failures.
    virtual void OpenDocumentFile(const std::string& path) = 0;
};

// The host (not owned); none makes Select Drawing do nothing.
void SetSelectorHost(CSelectorHost* host);
