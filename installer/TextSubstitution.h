#pragma once
// The script may rename any text of a dialog that contains a '.': such a
// text is read as "section.key" and replaced by that value when the script
// has one. The resources use this for the two captions.

#include <cstddef>

// Texts longer than this are read only this far, as a window's text was.
constexpr std::size_t kSubstitutedTextLimit = 249;

// The replacement for a window's text, in out; false (out untouched) when
// the text is empty or the script has no such value.
bool SubstitutedText(const char* text, char* out, std::size_t size);
