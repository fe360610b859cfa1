#pragma once
// Copying one file of the installation: a plain copy in chunks through the
// work buffer with progress after every chunk, or an expansion of an LZ
// compressed file; the copy gets the source's date and time.

// 0 when done (also when the destination cannot be created: the file is
// passed over), 2 when the source cannot be opened, 29 for a write fault, 30
// for a read fault or a compressed file that is damaged. A read or write
// fault takes back the progress the file had added. A source that is its own
// destination is left as it is and counted as copied; a compressed one is
// expanded beside itself and renamed over it, so it is never emptied.
int CopyOneFile(const char* source, const char* destDir, bool compressed);

// Whether the file should be copied: yes when no file of its destination
// name exists (kilobytes is then left alone); otherwise kilobytes is set to
// the installed file's size, and the answer is no when the source is missing
// or older than the installed file (DOS stamps, date first, then time).
bool ShouldCopyFile(const char* source, const char* destDir, bool compressed, int* kilobytes);

// The destination file of a source: destDir, a '\' and the file's name,
// the expanded name for a compressed source.
void DestinationFileName(const char* source, const char* destDir, bool compressed, char* out, unsigned size);

// (bytes + 512) / 1024, the installer's rounding to kilobytes.
int RoundedKilobytes(long long bytes);
