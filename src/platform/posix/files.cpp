#include "platform/files.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/posix/linux_paths.h"

#if DOLMET_LINUX_PATHS
#include <sys/random.h>
#include <sys/vfs.h>
#elif defined(__APPLE__)
#include <sys/random.h> // getentropy
#endif

namespace dolmet::platform {

// A gathered write hands its parts to writev as they are.
static_assert(sizeof(WritePart) == sizeof(iovec) &&
              offsetof(WritePart, data) == offsetof(iovec, iov_base) &&
              offsetof(WritePart, size) == offsetof(iovec, iov_len));

namespace {

FileInfo info_of(int result, const struct stat &st) {
  FileInfo info;
  if (result != 0)
    return info;
  if (S_ISREG(st.st_mode))
    info.kind = FileKind::regular;
  else if (S_ISDIR(st.st_mode))
    info.kind = FileKind::directory;
  else if (S_ISBLK(st.st_mode))
    info.kind = FileKind::block;
  else if (S_ISLNK(st.st_mode))
    info.kind = FileKind::link;
  else
    info.kind = FileKind::other;
  info.size = static_cast<int64_t>(st.st_size);
  info.modified = static_cast<int64_t>(st.st_mtime);
  return info;
}

} // namespace

int open_for_reading(const std::string &name) {
  int fd;
  do
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool close_file(int fd) { return ::close(fd) == 0; }

FileInfo file_info(int fd) {
  struct stat st {};
  return info_of(::fstat(fd, &st), st);
}

FileInfo path_info(const std::string &name) {
  struct stat st {};
  return info_of(::stat(name.c_str(), &st), st);
}

FileInfo link_info(const std::string &name) {
  struct stat st {};
  return info_of(::lstat(name.c_str(), &st), st);
}

bool same_file(const std::string &a, const std::string &b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int64_t readable_length(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0)
    return -1;
  if (S_ISREG(st.st_mode))
    return st.st_size;
  if (!S_ISBLK(st.st_mode))
    return -1;
  // A block device's length is where its end lies; the position is put
  // back, the bytes buffered being read from it.
  off_t here = ::lseek(fd, 0, SEEK_CUR);
  off_t end = ::lseek(fd, 0, SEEK_END);
  if (here >= 0)
    ::lseek(fd, here, SEEK_SET);
  return end < 0 ? -1 : end;
}

bool seek_to_start(int fd) { return ::lseek(fd, 0, SEEK_SET) == 0; }

int64_t read_some(int fd, void *data, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, data, size);
    if (n < 0 && errno == EINTR)
      continue;
    return n;
  }
}

int write_all(int fd, const void *data, size_t size) {
  const int saved_errno = errno;
  const auto *bytes = static_cast<const char *>(data);
  int failure = 0;
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  errno = saved_errno;
  return failure;
}

void write_fully(int fd, const char *data, size_t size) { (void)write_all(fd, data, size); }

int write_parts(int fd, WritePart *part, int count) {
  while (count > 0) {
    ssize_t w = ::writev(fd, reinterpret_cast<iovec *>(part), count);
    if (w < 0 && errno == EINTR)
      continue;
    if (w <= 0)
      return w < 0 ? errno : ENOSPC;
    auto done = static_cast<size_t>(w);
    while (count > 0 && done >= part->size) {
      done -= part->size;
      ++part;
      --count;
    }
    if (count > 0) {
      part->data = static_cast<uint8_t *>(part->data) + done;
      part->size -= done;
    }
  }
  return 0;
}

void start_write_out(int fd) {
#if DOLMET_LINUX_PATHS
  // Whatever waits in the cache, to the end of the file: begun, not waited
  // for (a failure of the disk shows, as any, at the close).
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd; // elsewhere the file is written out when the system sees fit
#endif
}

bool rename_writes_out(int fd) {
#if DOLMET_LINUX_PATHS
  // The kernel's number for the ext2, ext3 and ext4 file systems.
  constexpr decltype(statfs::f_type) kExt4 = 0xEF53;
  struct statfs system {};
  return ::fstatfs(fd, &system) == 0 && system.f_type == kExt4;
#else
  (void)fd;
  return false;
#endif
}

const uint8_t *map_file(int fd, size_t size) {
#if DOLMET_LINUX_PATHS
  // Every page read in by the one call, not one fault each.
  void *p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (p == MAP_FAILED)
    return nullptr;
#else
  void *p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED)
    return nullptr;
  // Read in ahead of the job, which reads it all from the start.
  (void)::posix_madvise(p, size, POSIX_MADV_WILLNEED);
#endif
  return static_cast<const uint8_t *>(p);
}

void unmap_file(const uint8_t *data, size_t size) { ::munmap(const_cast<uint8_t *>(data), size); }

void *map_pages(size_t bytes, bool at_once) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#if DOLMET_LINUX_PATHS
  if (at_once)
    flags |= MAP_POPULATE;
#else
  (void)at_once; // each page is made when first written
#endif
  void *p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void unmap_pages(void *data, size_t bytes) { ::munmap(data, bytes); }

size_t page_size() {
  const long page = ::sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<size_t>(page) : 4096;
}

bool random_bytes(uint8_t *out, size_t size) {
#if DOLMET_LINUX_PATHS
  return ::getrandom(out, size, 0) == static_cast<ssize_t>(size);
#else
  // At most 256 bytes a call.
  while (size > 0) {
    const size_t part = size < 256 ? size : 256;
    if (::getentropy(out, part) != 0)
      return false;
    out += part;
    size -= part;
  }
  return true;
#endif
}

} // namespace dolmet::platform
