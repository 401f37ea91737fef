#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>

#include "platform/win32/system.h"

// After the system's own types.
#include <bcrypt.h>

namespace dolmet::platform {

namespace {

using win32::handle_of;
using win32::widen;

FileInfo info_of_attributes(DWORD attributes, DWORD size_high, DWORD size_low,
                            const FILETIME &written) {
  FileInfo info;
  info.kind =
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::directory : FileKind::regular;
  info.size = static_cast<int64_t>((static_cast<uint64_t>(size_high) << 32) | size_low);
  info.modified = win32::unix_seconds(written);
  return info;
}

FileInfo info_of_handle(HANDLE handle) {
  FileInfo info;
  if (handle == INVALID_HANDLE_VALUE)
    return info;
  const DWORD type = ::GetFileType(handle);
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    info.kind = FileKind::other; // a device (NUL, CON, a port) or a pipe
    return info;
  }
  BY_HANDLE_FILE_INFORMATION file{};
  if (type != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &file))
    return info;
  return info_of_attributes(file.dwFileAttributes, file.nFileSizeHigh, file.nFileSizeLow,
                            file.ftLastWriteTime);
}

// A handle for looking at what bears the name (a folder too), with no right
// to its bytes, so that no other program's hold on the file keeps us out;
// with follow unset, a link itself.
HANDLE open_for_looking(const std::string &name, bool follow) {
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
  if (!follow)
    flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  return ::CreateFileW(widen(name).c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

// The one file behind a handle: its volume and its number on the volume.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t low = 0;
  uint64_t high = 0;
  bool operator==(const FileIdentity &) const = default;
};

bool identity_of(HANDLE handle, FileIdentity &out) {
  // The 128-bit numbers of ReFS where the system has them, else the 64-bit
  // ones every file system gives.
  FILE_ID_INFO id{};
  if (::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
    out.volume = id.VolumeSerialNumber;
    static_assert(sizeof id.FileId.Identifier == 16);
    std::memcpy(&out.low, id.FileId.Identifier, 8);
    std::memcpy(&out.high, id.FileId.Identifier + 8, 8);
    if (out.low != 0 || out.high != 0)
      return true;
  }
  BY_HANDLE_FILE_INFORMATION file{};
  if (!::GetFileInformationByHandle(handle, &file))
    return false;
  out.volume = file.dwVolumeSerialNumber;
  out.low = (static_cast<uint64_t>(file.nFileIndexHigh) << 32) | file.nFileIndexLow;
  out.high = 0;
  return true;
}

} // namespace

int open_for_reading(const std::string &name) {
  // Others may go on reading and writing it (a spreadsheet holding it
  // open), or rename it: the bytes read are the file's as it stands.
  HANDLE handle = ::CreateFileW(widen(name).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    win32::set_errno_from_last_error();
    return -1;
  }
  return win32::descriptor_for(handle, _O_RDONLY);
}

bool close_file(int fd) { return ::_close(fd) == 0; }

FileInfo file_info(int fd) { return info_of_handle(handle_of(fd)); }

FileInfo path_info(const std::string &name) {
  HANDLE handle = open_for_looking(name, true);
  FileInfo info = info_of_handle(handle);
  if (handle != INVALID_HANDLE_VALUE)
    ::CloseHandle(handle);
  return info;
}

FileInfo link_info(const std::string &name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(widen(name).c_str(), GetFileExInfoStandard, &data))
    return path_info(name); // a device name (NUL, CON) has no attributes
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    WIN32_FIND_DATAW found{};
    HANDLE find = ::FindFirstFileW(widen(name).c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      ::FindClose(find);
      if (found.dwReserved0 == IO_REPARSE_TAG_SYMLINK) {
        FileInfo info;
        info.kind = FileKind::link;
        return info;
      }
    }
  }
  return info_of_attributes(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow,
                            data.ftLastWriteTime);
}

bool same_file(const std::string &a, const std::string &b) {
  // A file's number is not its name: st_ino of the C library is always 0
  // here, which would make every file the same.
  HANDLE first = open_for_looking(a, true);
  if (first == INVALID_HANDLE_VALUE)
    return false;
  HANDLE second = open_for_looking(b, true);
  bool same = false;
  if (second != INVALID_HANDLE_VALUE) {
    FileIdentity one, other;
    same = ::GetFileType(first) == FILE_TYPE_DISK && ::GetFileType(second) == FILE_TYPE_DISK &&
           identity_of(first, one) && identity_of(second, other) && one == other;
    ::CloseHandle(second);
  }
  ::CloseHandle(first);
  return same;
}

int64_t readable_length(int fd) {
  HANDLE handle = handle_of(fd);
  LARGE_INTEGER size{};
  if (handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK ||
      !::GetFileSizeEx(handle, &size))
    return -1;
  return size.QuadPart;
}

bool seek_to_start(int fd) {
  HANDLE handle = handle_of(fd);
  if (handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK)
    return false;
  return ::_lseeki64(fd, 0, SEEK_SET) == 0;
}

int64_t read_some(int fd, void *data, size_t size) {
  HANDLE handle = handle_of(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  const DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  DWORD got = 0;
  if (::ReadFile(handle, data, want, &got, nullptr))
    return got;
  const DWORD error = ::GetLastError();
  // A pipe whose writer has gone has come to its end.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
    return 0;
  errno = win32::errno_for(error);
  return -1;
}

int write_all(int fd, const void *data, size_t size) {
  const int saved_errno = errno;
  HANDLE handle = handle_of(fd);
  const auto *bytes = static_cast<const char *>(data);
  int failure = handle == INVALID_HANDLE_VALUE ? EBADF : 0;
  while (failure == 0 && size > 0) {
    const DWORD part = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(handle, bytes, part, &written, nullptr)) {
      failure = win32::errno_for(::GetLastError());
      break;
    }
    if (written == 0) {
      failure = ENOSPC;
      break;
    }
    bytes += written;
    size -= written;
  }
  errno = saved_errno;
  return failure;
}

void write_fully(int fd, const char *data, size_t size) { (void)write_all(fd, data, size); }

// The system's gathered write wants pages of unbuffered files: the parts go
// one call each, their bytes from where they lie.
int write_parts(int fd, WritePart *part, int count) {
  for (; count > 0; ++part, --count) {
    if (const int failure = write_all(fd, part->data, part->size); failure != 0)
      return failure;
    part->data = static_cast<uint8_t *>(part->data) + part->size;
    part->size = 0;
  }
  return 0;
}

// The system writes its cache out as it sees fit, and a rename waits for
// nothing.
void start_write_out(int) {}
bool rename_writes_out(int) { return false; }

const uint8_t *map_file(int fd, size_t size) {
  HANDLE handle = handle_of(fd);
  if (handle == INVALID_HANDLE_VALUE || size == 0)
    return nullptr;
  HANDLE mapping = ::CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr)
    return nullptr;
  // The view keeps the mapping; while it lasts no program can cut the file
  // short (the system refuses to), so the bytes stay as they were.
  void *view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size);
  ::CloseHandle(mapping);
  return static_cast<const uint8_t *>(view);
}

void unmap_file(const uint8_t *data, size_t) { ::UnmapViewOfFile(data); }

void *map_pages(size_t bytes, bool at_once) {
  void *p = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (p != nullptr && at_once) {
    // Committed pages are only made when first touched: touched now.
    const size_t page = page_size();
    for (size_t at = 0; at < bytes; at += page)
      static_cast<volatile uint8_t *>(p)[at] = 0;
  }
  return p;
}

void unmap_pages(void *data, size_t) { ::VirtualFree(data, 0, MEM_RELEASE); }

size_t page_size() {
  SYSTEM_INFO info{};
  ::GetSystemInfo(&info);
  return info.dwPageSize > 0 ? info.dwPageSize : 4096;
}

bool random_bytes(uint8_t *out, size_t size) {
  while (size > 0) {
    const ULONG part = size > (1u << 20) ? (1u << 20) : static_cast<ULONG>(size);
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, out, part, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
      return false;
    out += part;
    size -= part;
  }
  return true;
}

} // namespace dolmet::platform
