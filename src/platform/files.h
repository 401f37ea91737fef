// Files as the system gives them: opening, kind and length, the same-file
// test, mapping a file whole, reading and writing through descriptors,
// gathered writes, the early write-out of what a file has in the cache,
// random bytes and pages of memory.
//
// What a platform must provide: every function below. A file is an int
// descriptor as the C library has them (a CRT descriptor where the system's
// own are handles). Functions that fail return -1, false, nullptr or an
// error number as said, with errno set to a <cerrno> value that tells why
// (ENOSPC for a full disk, EFAULT for bytes that could not be read): the
// callers report by it. A call interrupted by a signal is tried again
// inside. Where the system has no such thing (early write-out, a mapping),
// the function does nothing or says no, and the callers take another way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dolmet::platform {

enum class FileKind {
  missing,   // nothing bears the name (or it cannot be looked at)
  regular,   // a file of bytes with a length
  directory, // a folder
  block,     // a device of blocks (a disk), whose length is where it ends
  link,      // a symbolic link, looked at without following it
  other,     // a character device, a named pipe, a socket
};

struct FileInfo {
  FileKind kind = FileKind::missing;
  int64_t size = 0;     // bytes, for a regular file
  int64_t modified = 0; // seconds since 1970, as std::time_t counts them
};

// Opens a file for reading (not inherited by programs started later); -1
// when it cannot be opened.
int open_for_reading(const std::string &name);
// Closes a descriptor; false (errno) when the system reports a failure, as
// a write that could not be finished.
bool close_file(int fd);
// What the descriptor or the name is; a name's link is followed.
FileInfo file_info(int fd);
FileInfo path_info(const std::string &name);
// The same, a link not followed: anything that bears the name, a link that
// leads nowhere included, is not missing.
FileInfo link_info(const std::string &name);
// Whether two names lead to one and the same file, whatever their spelling
// (same device and file number).
bool same_file(const std::string &a, const std::string &b);

// The length of what the descriptor reads: a regular file's size, a block
// device's end; -1 for what has none (a pipe, a terminal).
int64_t readable_length(int fd);
// Back to the file's first byte; false where it cannot go back (a pipe).
bool seek_to_start(int fd);

// Reads up to size bytes: the count read, 0 at the end, -1 on failure.
int64_t read_some(int fd, void *data, size_t size);
// Writes everything: 0, or the error number that stopped it (ENOSPC when
// the system took nothing). Usable in a signal handler; errno is left as
// it was.
int write_all(int fd, const void *data, size_t size);
// Writes a whole buffer and ignores failure (a message on the way out).
// Usable in a signal handler.
void write_fully(int fd, const char *data, size_t size);

// One piece of a gathered write.
struct WritePart {
  void *data;
  size_t size;
};
// Writes the pieces in order, in as few system calls as the system allows:
// 0, or the error number that stopped it. The parts are changed on the way.
int write_parts(int fd, WritePart *parts, int count);

// Asks the system to begin writing out to the disk what the file holds in
// its cache, without waiting for it. Nothing where the system cannot.
void start_write_out(int fd);
// Whether a rename that replaces a file on the file system of fd waits
// for the whole new file to be written out first (so does ext4).
bool rename_writes_out(int fd);

// Maps size bytes of the regular file fd for reading, its pages read in
// ahead; nullptr when it cannot be mapped. The bytes stay until unmap_file.
const uint8_t *map_file(int fd, size_t size);
void unmap_file(const uint8_t *data, size_t size);

// Zero-filled memory of at least bytes bytes, in whole pages: with at_once
// every page is made ready now, else each when first written; nullptr when
// the system has none.
void *map_pages(size_t bytes, bool at_once);
void unmap_pages(void *data, size_t bytes);
size_t page_size();

// Fills out with bytes that no one can guess; false when the system has no
// source of them.
bool random_bytes(uint8_t *out, size_t size);

} // namespace dolmet::platform
