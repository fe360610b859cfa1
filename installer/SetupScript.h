#pragma once
// The setup script "tnsetup.inf" in its parsed form, and the lookups the
// installer makes in it. The parsed form is one byte block of entries, each
// a run of non-zero bytes ended by a zero: a section header is an entry that
// begins with '[', an empty entry stands before every header after the first
// line, so two zeros in a row end a section, and the block ends 0, 0, 0x1A.
// A line is a pointer to an entry's first byte; a null pointer is no line.

#include <cstddef>
#include <vector>

using ScriptLine = const char*;

// The largest script the installer reads: the size of its work buffer.
constexpr std::size_t kScriptFileLimit = 30720;
// Buffer sizes (with the terminating zero) for what the installer takes out.
constexpr std::size_t kValueSize = 128;       // a key value or an item's fields
constexpr std::size_t kPathSize = 66;         // a source field, a flag, a path
constexpr std::size_t kDescriptionSize = 80;  // a status text

// The one script of the run, kept until the installer ends.
extern std::vector<char> SetupScript;

// Parses raw script bytes into SetupScript; false when no memory is left.
bool ParseScriptText(const char* raw, std::size_t count);

// Finds "tnsetup.inf", reads and parses it. On failure the message (500 or
// 501) has been shown through the install screen and the installer must end.
bool LoadSetupScript();

ScriptLine FindSection(const char* name);
ScriptLine NextScriptLine(ScriptLine line);
int CountScriptLines(ScriptLine line);

// The value of key in the section that starts at firstLine: the rest of the
// line as written when it holds a '=' or ',' outside quotes, else trimmed of
// blanks and quotes. Cut to fit out; empty and false when not found.
bool GetKeyValue(ScriptLine firstLine, const char* key, char* out, std::size_t size);
bool GetScriptString(const char* section, const char* key, char* out, std::size_t size);

// "section.key", split at the last '.'. text and out may be the same buffer.
bool LookupDottedName(const char* text, char* out, std::size_t size);

// Field n of a line or value (0 the key before a '=', then the fields that
// ',' and '=' separate, quotes grouping and removed). Field 0 that is absent
// leaves out untouched; any other absent field leaves the empty text.
bool GetField(const char* text, int n, char* out, std::size_t size);
