/*
 * Converts between the program's conventions and the system's: UTF-8 and UTF-16 names, CRT
 * descriptors and handles, error codes and errno, file times and Unix seconds. The functions keep
 * no state of their own; failures show in the returned value, and in errno where descriptors or
 * system errors are concerned.
 */
#include "platform/win32/system.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>

namespace dolmet::platform::win32 {

std::wstring widen(std::string_view utf8) {
  std::wstring wide;
  if (utf8.empty() || utf8.size() > INT_MAX)
    return wide;
  const int size = static_cast<int>(utf8.size());
  // The first call only measures. With an explicit size no terminator is counted, so the result's
  // length is exact.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (length <= 0)
    return wide;
  wide.resize(static_cast<size_t>(length));
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string narrow(std::wstring_view wide) {
  std::string utf8;
  // One UTF-16 unit gives at most three UTF-8 bytes (a surrogate pair gives four for two), so the
  // byte count still fits an int.
  if (wide.empty() || wide.size() > INT_MAX / 3)
    return utf8;
  const int size = static_cast<int>(wide.size());
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0)
    return utf8;
  utf8.resize(static_cast<size_t>(length));
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

HANDLE handle_of(int fd) {
  // The CRT treats a negative descriptor as an invalid parameter, which can end the program.
  if (fd < 0)
    return INVALID_HANDLE_VALUE;
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

int descriptor_for(HANDLE handle, int flags) {
  // Binary mode keeps the CRT from writing "\n" as "\r\n".
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

int errno_for(DWORD error) {
  switch (error) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_NAME:
  case ERROR_BAD_NETPATH:
  case ERROR_INVALID_DRIVE:
    return ENOENT;
  case ERROR_ACCESS_DENIED:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
  case ERROR_WRITE_PROTECT:
  case ERROR_USER_MAPPED_FILE:
    return EACCES;
  case ERROR_FILE_EXISTS:
  case ERROR_ALREADY_EXISTS:
    return EEXIST;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
    return ENOSPC;
  case ERROR_BROKEN_PIPE:
  case ERROR_NO_DATA:
    return EPIPE;
  case ERROR_NOT_ENOUGH_MEMORY:
  case ERROR_OUTOFMEMORY:
    return ENOMEM;
  case ERROR_INVALID_HANDLE:
    return EBADF;
  case ERROR_FILENAME_EXCED_RANGE:
    return ENAMETOOLONG;
  case ERROR_DIRECTORY:
    return ENOTDIR;
  default:
    return EIO;
  }
}

// Call this straight after the failure: another system call may overwrite the last error.
void set_errno_from_last_error() { errno = errno_for(::GetLastError()); }

int64_t unix_seconds(const FILETIME &time) {
  // The system counts 100-nanosecond ticks since 1601.
  const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
  // Signed before subtracting, so times before 1970 come out negative: 11644473599 seconds since
  // 1601 give -1.
  return static_cast<int64_t>(ticks / 10000000ULL) - kSecondsFrom1601To1970;
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  // GetConsoleMode fails for files and pipes, which tells them from a console.
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode);
}

} // namespace dolmet::platform::win32
