#pragma once
// Writing a file that may be the one being read. Installing into the folder
// the files come from names each source as its own destination, and creating
// that destination would empty the source before a byte of it was read.

// Whether an open file and a DOS path are one file (the same device and
// inode, so also through a link or another spelling of the name). False when
// the path names nothing.
bool IsSameFile(int fd, const char* dosPath);
