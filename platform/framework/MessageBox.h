#pragma once
// Message boxes. Every box of the program goes through ShowMessageBox so that
// tests can answer them without a screen: a handler installed with
// SetMessageBoxHandler sees the box and returns the button pressed.

#include <functional>
#include <string>

class QWidget;

namespace tansy {

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned style = 0;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Replaces the handler (an empty one restores the real boxes) and returns the old one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows a modal box owned by owner's window (none: the application's main
// window). An empty caption becomes the application's name.
int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned style);

// The caption used when a box names none ("pipwik" once the application set it).
void SetDefaultMessageBoxCaption(const std::string& caption);

}  // namespace tansy
