#pragma once
// Writing a file that may be the one being read. Installing into the folder
// the files come from names each source as its own destination, and creating
// that destination would empty the source before a byte of it was read.

// Whether an open file and a DOS path are one file (the same device and
// inode, so also through a linked folder or another spelling of the name).
// False when the path names nothing, and when its last part is a symbolic
// link: a link at a destination is replaced by the file, never kept.
bool IsSameFile(int fd, const char* dosPath);
