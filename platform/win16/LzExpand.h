#pragma once
// The LZ expansion library of 16-bit Windows: files compressed in the SZDD
// format are expanded while they are copied, and any other file passes
// through as a plain copy, as that library does.

#include "platform/win16/OpenFile.h"
#include "platform/win16/SzddExpand.h"

#include <cstddef>

namespace tansy {

// Opens a file as OpenFile does. A file opened for reading that carries the
// compressed header is marked for expansion (LZERROR_UNKNOWNALG for another
// mode); other files are opened as they are. The handle is a file descriptor
// either way. A negative LZERROR_ code on failure.
HFILE LZOpenFile(const char* fileName, OFSTRUCT* of, unsigned style);

// Copies the source to the destination, expanding it when it is compressed.
// Returns the bytes written or a negative LZERROR_ code; an expanded file
// shorter than the length its header gives is LZERROR_READ.
long LZCopy(HFILE source, HFILE dest);

void LZClose(HFILE file);

// The name a compressed file expands to: the last character of its name
// replaced by the one its header records. A recorded character that is a
// path separator, a control character or none at all leaves the name
// without it, so the result never names another directory. A file that is
// not compressed keeps its name. The whole path is written to buffer (cut to
// fit). 1 on success; LZERROR_BADINHANDLE when the file cannot be read, the
// name then being copied unchanged.
int GetExpandedName(const char* source, char* buffer, std::size_t size);

}  // namespace tansy
