#pragma once
// The registration database of 16-bit Windows: a tree of keys, each with one
// text value, under the root HKEY_CLASSES_ROOT. It is kept in the file
// REG.DAT of the Windows directory. Every change reads the file, changes it
// and writes it back whole (through a temporary file renamed over it) while
// holding a lock, so that two programs registering at once lose nothing and
// a reader never sees half a file.

#include <cstdint>
#include <string>

namespace tansy {

using HKEY = std::uint32_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;

constexpr HKEY HKEY_CLASSES_ROOT = 1;
constexpr DWORD REG_SZ = 1;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_BADDB = 1;
constexpr LONG ERROR_BADKEY = 2;
constexpr LONG ERROR_CANTWRITE = 5;
constexpr LONG ERROR_OUTOFMEMORY = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 7;

// Opens the key subKey (backslash-separated, may be null or empty for the key
// itself) under key, creating every missing level.
LONG RegCreateKey(HKEY key, const char* subKey, HKEY* result);
// Opens an existing key.
LONG RegOpenKey(HKEY key, const char* subKey, HKEY* result);
LONG RegCloseKey(HKEY key);
// Sets the value of subKey (created when missing). Only REG_SZ is known; the
// text is taken up to its zero or cbData bytes, whichever comes first.
LONG RegSetValue(HKEY key, const char* subKey, DWORD type, const char* data, DWORD cbData);
// The value of subKey with its terminating zero, cut to *cb bytes; *cb is set
// to the length stored including the zero. ERROR_BADKEY for a missing key;
// an existing key without a value reads as the empty text.
LONG RegQueryValue(HKEY key, const char* subKey, char* value, LONG* cb);
// Deletes subKey with everything under it.
LONG RegDeleteKey(HKEY key, const char* subKey);

// The host path of the database file (REG.DAT in the Windows directory).
std::string RegistryFilePath();

}  // namespace tansy
