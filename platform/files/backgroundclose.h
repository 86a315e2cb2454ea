#pragma once

// Closing the last descriptor of a file that has lost its name (a list file
// just replaced by its new content) makes the kernel free that file's cached
// pages and disk blocks before close() returns: for a list of 64 MiB that
// costs tens of milliseconds, while the user waits for nothing they need.
// Such a descriptor is closed on a thread of its own instead.
namespace BackgroundClose {

// Below this the kernel frees a file's pages in a blink: no thread for it.
inline constexpr long long largeFileBytes = 4LL * 1024 * 1024;

// Closes `fd` (nothing for -1): on another thread when it is a big file that
// no name leads to any more, else at once. The descriptor must not be used
// afterwards.
void release(int fd);

// Opens the big file `path` for reading, so that it stays alive when a rename
// puts another file in its place and is freed by release(), not by the
// rename; -1 when there is no such file or it is small.
int holdIfLarge(const char *path);

} // namespace BackgroundClose
