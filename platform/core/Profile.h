#pragma once
// Private profile files (INI files). Sections and keys match case-insensitively;
// a file named without a directory lives in the Windows directory. Writing
// keeps every other section, key and comment, and replaces the file through a
// temporary file and a rename, so that a crash never leaves half a file.

#include <string>

namespace tansy {

// The value's leading decimal number (with an optional sign), or the default
// when the file, the section or the key is missing or the value has no digits.
unsigned int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                                  const std::string& file);

// The value as text (surrounding blanks and a pair of enclosing quotes
// removed), or the default when missing.
std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    const std::string& file);

// Sets section/key to value. A null key removes the whole section; a null
// value removes the key. Returns false when the file cannot be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const std::string& file);

// The host path of a profile file name, as the functions above use it.
std::string ProfileHostPath(const std::string& file);

}  // namespace tansy
